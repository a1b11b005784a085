// Friend invites as far as the screens need them: how many invites the backend has rewarded
// (kept in the preference store) and whether a further invite still earns a reward.
#pragma once

namespace com::ondrel::Velmora::Scripts {

class ShareController {
 public:
  static constexpr const char* RewardedShareCountKey = "RewardedShareCount";

  // Read from and written to the preference store at once; 0 when never set.
  static int RewardedShareCount();
  static void SetRewardedShareCount(int count);
  // False without tuning values; otherwise fewer rewarded invites than the tuning limit.
  static bool IsShareRewardAvailable();
};

}  // namespace com::ondrel::Velmora::Scripts
