// The daily reward: asks the backend for the day's coin gift through the daily-reward task,
// shows the granted coins when the finished-offer list carries them, books them when the player
// claims, and offers a rewarded video after the claim. The claim dates are kept with the save
// game as "DailyRewardSave"; the backend alone decides when a gift is granted again.
#pragma once

#include "economy/Reward.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "offers/RewardedVideoWait.h"
#include "platform/DateTime.h"

namespace com::ondrel::Velmora {
class Currency;
}

namespace com::ondrel::Velmora::Scripts {

class DailyRewardController : public engine::Component {
 public:
  static DailyRewardController* Instance;

  static constexpr const char* SaveKey = "DailyRewardSave";

  // The coin balance; the run's shared object unless the scene sets it.
  Currency* coins = nullptr;
  // The reward on offer: 10 coins until the server grants one.
  RewardPtr dailyReward = std::make_shared<Reward>(RewardType::Coins, 10);

  // Start (00:00) of the server's UTC day of the last claim, and the same instant on the
  // device's clock; unset until a claim or a load.
  platform::DateTime LastDailyRewardUtc;
  platform::DateTime LastDailyRewardLocalTime;

  // Behind the spinner: tells the backend the daily-reward task started, then fetches the
  // finished-offer list, whose "daily_reward" transaction shows the dialog.
  void RequestDailyReward();
  bool IsRequestingDailyRewardFlow() const { return isRequestingDailyRewardFlow_; }
  // Shows the daily-reward dialog with the granted reward and counts the daily task; the
  // reward waits for the player's claim.
  void ShowDailyReward(RewardPtr rewardFromServer);
  // A reward shown and not yet claimed.
  bool HasPendingReward() const { return pendingReward_ != nullptr; }
  // The coins of that reward: counted by the server already, booked here on the claim.
  int PendingRewardCoins() const { return pendingReward_ ? pendingReward_->rewardValue : 0; }
  bool IsWaitingForVideo() const { return videoWait_.IsWaiting(); }

  // {"LastDailyRewardUtc", "LastDailyRewardLocalTime"} as Unix seconds; no flush.
  void SaveValues();
  // Takes each date unless it is stored as -1.
  void LoadValues();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Claim();
  void EndFlow();
  // Tells the player why a request showed no dialog, unless one opens this frame.
  void TellWhenNothingShows(bool failed);

  bool isRequestingDailyRewardFlow_ = false;
  bool shownSinceRequest_ = false;
  RewardPtr pendingReward_;
  Offerwall::RewardedVideoWait videoWait_;
  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora::Scripts
