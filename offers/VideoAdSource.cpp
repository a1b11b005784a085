/*
 * Turns a video source into the exact spelling of its enumerator, or into its number when it has
 * none.
 */
#include "offers/VideoAdSource.h"

namespace com::ondrel::Velmora::Offerwall {

std::string VideoAdSourceName(VideoAdSource source) {
  // There is no default label, so a compiler can warn when a new enumerator lacks a case.
  switch (source) {
    case VideoAdSource::None: return "None";
    case VideoAdSource::UnlockConverterSlot: return "UnlockConverterSlot";
    case VideoAdSource::BoostConverterSlot: return "BoostConverterSlot";
    case VideoAdSource::VideoInstall: return "VideoInstall";
    case VideoAdSource::DailyReward: return "DailyReward";
    case VideoAdSource::VideoWallUsage: return "VideoWallUsage";
    case VideoAdSource::VideoAd: return "VideoAd";
    case VideoAdSource::Quiz: return "Quiz";
    case VideoAdSource::WheelOfFortune: return "WheelOfFortune";
    case VideoAdSource::GambleGame: return "GambleGame";
    case VideoAdSource::EnergyRestore: return "EnergyRestore";
    case VideoAdSource::EnergyDailyTask: return "EnergyDailyTask";
    case VideoAdSource::VideoMonthly: return "VideoMonthly";
  }
  // Reached by a value cast from outside the enum: 20 gives "20".
  return std::to_string(static_cast<int>(source));
}

}  // namespace com::ondrel::Velmora::Offerwall
