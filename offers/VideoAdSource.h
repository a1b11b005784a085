// Why a rewarded video is played; its member name travels as "video_type" when the backend is
// told of a partner video.
#pragma once

#include <string>

namespace com::ondrel::Velmora::Offerwall {

enum class VideoAdSource : int {
  None = 0,
  UnlockConverterSlot = 1,
  BoostConverterSlot = 2,
  VideoInstall = 3,
  DailyReward = 4,
  VideoWallUsage = 5,
  VideoAd = 6,
  Quiz = 7,
  WheelOfFortune = 8,
  GambleGame = 9,
  EnergyRestore = 10,
  EnergyDailyTask = 11,
  VideoMonthly = 12,
};

// "EnergyDailyTask" for EnergyDailyTask; the number in decimal for a value without a name.
std::string VideoAdSourceName(VideoAdSource source);

}  // namespace com::ondrel::Velmora::Offerwall
