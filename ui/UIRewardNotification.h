// The content of the reward banner: title, description, source and reward icons and the
// "+value" text of one notification. A tap on the banner is announced to the banner animator.
#pragma once

#include <string>

#include "economy/Reward.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "ui/InappNotificationController.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace com::ondrel::Velmora::Notification {

class UIRewardNotification : public engine::Component {
 public:
  engine::Text* titleText = nullptr;
  engine::Text* descText = nullptr;
  engine::Image* sourceImage = nullptr;
  engine::Text* rewardText = nullptr;
  engine::Image* rewardTypeImage = nullptr;
  // The banner's tap area; a tap runs ActionOpenNotification.
  engine::Button* openButton = nullptr;

  // The notification shown last.
  RewardPtr reward;
  RewardSource source = RewardSource::Fyber;

  // (source, reward) of the banner the player tapped.
  static engine::Event<RewardSource, RewardPtr> OnUiRewardNotificationOpened;

  // Fills the widgets from the notification.
  void Init(const InappNotificationController::Notification& notification);
  // Bound to a tap on the banner.
  void ActionOpenNotification();

  // The text of locaKey + "." + source name, or when that has no translation the text of locaKey.
  std::string GetSourceSpecificLocalization(const std::string& locaKey) const;

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void BindButton();
  engine::Subscription tap_;
};

}  // namespace com::ondrel::Velmora::Notification
