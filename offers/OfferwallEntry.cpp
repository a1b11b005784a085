/*
 * Translates earn-coins entries into their names and back through one table indexed by the enum's
 * numeric value.
 */
#include "offers/OfferwallEntry.h"

#include <array>

namespace com::ondrel::Velmora::Offerwall {

namespace {
// The order must follow the enum: index 12 holds "Tapjoy" because Tapjoy is 12. A new member needs
// its name at that same index.
constexpr std::array<std::string_view, 13> kNames = {
    "None",        "Fyber",      "TapResearch", "FyberAppOfTheDay", "FriendsInvite",
    "DailyReward", "Tavrin",     "Sprellow",    "Pollfish",         "FyberGamesOffer",
    "AyeTStudios", "IronSource", "Tapjoy"};
}  // namespace

std::string OfferwallEntryName(OfferwallEntry entry) {
  const int value = static_cast<int>(entry);
  if (value >= 0 && value < static_cast<int>(kNames.size())) return std::string(kNames[value]);
  return std::to_string(value);
}

std::optional<OfferwallEntry> OfferwallEntryFromName(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<OfferwallEntry>(i);
  }
  return std::nullopt;
}

}  // namespace com::ondrel::Velmora::Offerwall
