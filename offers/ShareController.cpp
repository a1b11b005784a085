#include "offers/ShareController.h"

#include "platform/PlayerPrefs.h"

namespace com::ondrel::Velmora::Scripts {

int ShareController::RewardedShareCount() {
  return platform::PlayerPrefs::GetInt(RewardedShareCountKey, 0);
}

void ShareController::SetRewardedShareCount(int count) {
  platform::PlayerPrefs::SetInt(RewardedShareCountKey, count);
}

}  // namespace com::ondrel::Velmora::Scripts
