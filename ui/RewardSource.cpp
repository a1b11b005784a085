/*
 * Turns a reward source into its text by using its number as a table index.
 */
#include "ui/RewardSource.h"

#include <array>

namespace com::ondrel::Velmora::Notification {

std::string RewardSourceName(RewardSource source) {
  // Position is the number: QuizOfTheDay is 10 and stands eleventh. A new source goes at its own
  // index, with the array size raised.
  static constexpr std::array<const char*, 16> kNames = {
      "Fyber",          "TapResearch",      "VideoAd",        "Accumulated",
      "DailyTaskQuiz",  "DailyTaskVideo",   "DailyTaskInvite", "Quiz",
      "EnergyRestoreWithVideo", "EnergyRestoreWithCoins", "QuizOfTheDay", "CategoryOfTheDay",
      "RewardedPush",   "AppRating",        "FyberDailyTask", "EnergyRestoreWithOfferwall"};
  const int v = static_cast<int>(source);
  if (v >= 0 && v < static_cast<int>(kNames.size())) return kNames[v];
  return std::to_string(v);
}

}  // namespace com::ondrel::Velmora::Notification
