// Where a reward shown in a reward banner comes from; its names are part of the banner's text keys.
#pragma once

#include <string>

namespace com::ondrel::Velmora::Notification {

enum class RewardSource : int {
  Fyber = 0,
  TapResearch = 1,
  VideoAd = 2,
  Accumulated = 3,
  DailyTaskQuiz = 4,
  DailyTaskVideo = 5,
  DailyTaskInvite = 6,
  Quiz = 7,
  EnergyRestoreWithVideo = 8,
  EnergyRestoreWithCoins = 9,
  QuizOfTheDay = 10,
  CategoryOfTheDay = 11,
  RewardedPush = 12,
  AppRating = 13,
  FyberDailyTask = 14,
  EnergyRestoreWithOfferwall = 15,
};

// "Fyber" for Fyber; the number in decimal for a value without a name.
std::string RewardSourceName(RewardSource source);

}  // namespace com::ondrel::Velmora::Notification
