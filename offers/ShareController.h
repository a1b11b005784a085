// Invites and sharing: the count of invites the server has rewarded, kept under
// "RewardedShareCount" and raised by the finished-offer crediting.
#pragma once

namespace com::ondrel::Velmora::Scripts {

class ShareController {
 public:
  static constexpr const char* RewardedShareCountKey = "RewardedShareCount";

  // 0 when never stored; written at once.
  static int RewardedShareCount();
  static void SetRewardedShareCount(int count);
};

}  // namespace com::ondrel::Velmora::Scripts
