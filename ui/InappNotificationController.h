// The queue of reward banners: rewards the server has granted wait here, first in first out,
// until the banner shows them. Some pay their reward when their banner has gone away, so the
// finished-offer crediting asks how much of a kind is still waiting. The queue is stored when
// the app pauses or quits and restored when start-up has finished.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "economy/Reward.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "platform/Json.h"
#include "ui/RewardSource.h"

namespace com::ondrel::Velmora {
class Currency;
}

namespace com::ondrel::Velmora::Notification {

class InappNotificationController : public engine::Component {
 public:
  // One queued reward banner; copied when queued or read, its reward shared.
  struct Notification {
    RewardSource Source = RewardSource::Fyber;
    RewardPtr Reward;
    // Add the reward to the local balance when the banner has gone away.
    bool PayoutRewardOnDismiss = false;
    // The category of a quiz reward; may be empty.
    std::string QuizCategoryId;
  };

  // Preference key of the stored queue.
  static constexpr const char* kSaveKey = "NotificationSave";

  static InappNotificationController* Instance;

  // The shared currencies paid into; the run's shared objects unless set otherwise.
  Currency* currencyCoin = nullptr;
  Currency* currencyEnergy = nullptr;
  Currency* currencyDiamond = nullptr;

  // Asks the banner to show the given notification (the queue's head).
  static engine::Event<const Notification&> OnShowRewardNotification;

  // Appends to the queue, then runs the show check.
  static void ShowInappRewardNotification(Notification notification);
  // Sum of the reward values of the queued pay-on-dismiss notifications of that type; a
  // notification without a positive reward is never shown or paid, so it does not count.
  static int GetSumOfPendingNotificationRewardsByType(RewardType type);
  // When the queue is not empty, the banner is free and someone listens: raises
  // OnShowRewardNotification(head). The head stays queued while it is shown. Heads without a
  // positive reward are dropped first (with a log line), so they never block the queue.
  static void CheckToShowNextNotification();
  // The queue, head first.
  static const std::vector<Notification>& RewardNotificationStack();

  // Restores a stored queue: the given text, or without one the stored preference (nothing
  // happens when it is missing or empty). Outside app start the queue is replaced; at app start
  // the stored notifications go behind those already queued and never pay. Then the show check.
  static void Load(bool isAppStart, std::optional<std::string> savedJson = std::nullopt);
  // Stores the queue under "NotificationSave" and returns the stored text.
  static std::string Save();

  // The record form of one notification, and its reading (false for a text that is not one).
  static platform::JsonValue ToJson(const Notification& notification);
  static bool FromJson(const platform::JsonValue& value, Notification& out);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  void OnNotificationStatusChanged(bool isShown);
  void GiveReward(const Reward& reward);
  engine::Routine ShowNextAfterGap();

  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora::Notification
