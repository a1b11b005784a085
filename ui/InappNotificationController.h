// The queue of reward banners: rewards the server has granted wait here, first in first out,
// until the banner shows them. Some pay their reward when dismissed, so the finished-offer
// crediting asks how much of a kind is still waiting. The banner itself is not here yet.
#pragma once

#include <string>
#include <vector>

#include "economy/Reward.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "ui/RewardSource.h"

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

  static InappNotificationController* Instance;

  // Asks the banner to show the given notification (the queue's head).
  static engine::Event<const Notification&> OnShowRewardNotification;

  // Appends to the queue, then runs the show check.
  static void ShowInappRewardNotification(Notification notification);
  // Sum of the reward values of the queued pay-on-dismiss notifications of that type.
  static int GetSumOfPendingNotificationRewardsByType(RewardType type);
  // When the queue is not empty and someone listens: raises OnShowRewardNotification(head). The
  // head stays queued while it is shown.
  static void CheckToShowNextNotification();
  // The queue, head first.
  static const std::vector<Notification>& RewardNotificationStack();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace com::ondrel::Velmora::Notification
