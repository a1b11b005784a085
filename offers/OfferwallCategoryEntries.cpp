#include "offers/OfferwallCategoryEntries.h"

#include <array>

namespace com::ondrel::Velmora::Offerwall {

bool ParseJsonEnumName(std::string_view name, OfferwallEntry& out) {
  static constexpr std::array<std::string_view, 13> kNames = {
      "None",        "Fyber",      "TapResearch", "FyberAppOfTheDay", "FriendsInvite",
      "DailyReward", "Tavrin",     "Sprellow",    "Pollfish",         "FyberGamesOffer",
      "AyeTStudios", "IronSource", "Tapjoy"};
  for (size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) {
      out = static_cast<OfferwallEntry>(i);
      return true;
    }
  }
  return false;
}

}  // namespace com::ondrel::Velmora::Offerwall
