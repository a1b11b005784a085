#include "offers/ShareController.h"

#include "core/Balancing.h"
#include "platform/PlayerPrefs.h"

namespace com::ondrel::Velmora::Scripts {

int ShareController::RewardedShareCount() {
  return platform::PlayerPrefs::GetInt(RewardedShareCountKey, 0);
}

void ShareController::SetRewardedShareCount(int count) {
  platform::PlayerPrefs::SetInt(RewardedShareCountKey, count);
}

bool ShareController::IsShareRewardAvailable() {
  if (!Balancing::Instance) return false;
  return RewardedShareCount() < Balancing::Instance->ShareInviteRewardCountLimit;
}

}  // namespace com::ondrel::Velmora::Scripts
