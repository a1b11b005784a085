// The earn-coins entries of the app; a dialog record names the entry that opened it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace com::ondrel::Velmora::Offerwall {

enum class OfferwallEntry : int {
  None = 0,
  Fyber = 1,
  TapResearch = 2,
  FyberAppOfTheDay = 3,
  FriendsInvite = 4,
  DailyReward = 5,
  Tavrin = 6,
  Sprellow = 7,
  Pollfish = 8,
  FyberGamesOffer = 9,
  AyeTStudios = 10,
  IronSource = 11,
  Tapjoy = 12,
};
// Members for strict reads of the tuning file.
constexpr int JsonEnumCount(OfferwallEntry) { return 13; }

// The member's name ("Tapjoy"); a value outside the members reads as its number ("13"), as the
// warnings that name an entry print it.
std::string OfferwallEntryName(OfferwallEntry entry);
// The member of that name; none for any other text.
std::optional<OfferwallEntry> OfferwallEntryFromName(std::string_view name);

}  // namespace com::ondrel::Velmora::Offerwall
