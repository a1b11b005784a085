#include "ui/InappNotificationController.h"

#include <utility>

#include "engine/Log.h"
#include "engine/Statics.h"

namespace com::ondrel::Velmora::Notification {

namespace {

// The queue lives from program start, independent of the component.
std::vector<InappNotificationController::Notification>& Stack() {
  static std::vector<InappNotificationController::Notification> stack;
  return stack;
}

const bool registered = engine::Statics::Register([] {
  InappNotificationController::Instance = nullptr;
  InappNotificationController::OnShowRewardNotification.Clear();
  Stack().clear();
});

}  // namespace

InappNotificationController* InappNotificationController::Instance = nullptr;
engine::Event<const InappNotificationController::Notification&>
    InappNotificationController::OnShowRewardNotification;

void InappNotificationController::Awake() {
  (void)registered;
  Instance = this;
}

void InappNotificationController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void InappNotificationController::ShowInappRewardNotification(Notification notification) {
  Stack().push_back(std::move(notification));
  CheckToShowNextNotification();
}

int InappNotificationController::GetSumOfPendingNotificationRewardsByType(RewardType type) {
  int sum = 0;
  for (const Notification& notification : Stack()) {
    if (notification.PayoutRewardOnDismiss && notification.Reward &&
        notification.Reward->rewardType == type) {
      sum += notification.Reward->rewardValue;
    }
  }
  return sum;
}

void InappNotificationController::CheckToShowNextNotification() {
  if (Stack().empty() || !OnShowRewardNotification.HasListeners()) return;
  const Notification head = Stack().front();
  engine::Log::Debug("Notifications | OnShowRewardNotification() of source " +
                     RewardSourceName(head.Source));
  OnShowRewardNotification.Raise(head);
}

const std::vector<InappNotificationController::Notification>&
InappNotificationController::RewardNotificationStack() {
  return Stack();
}

}  // namespace com::ondrel::Velmora::Notification
