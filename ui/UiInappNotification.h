// The reward banner's animator: slides the banner in from above the screen with a dim layer,
// hides it after a while or on a tap, and tells the queue when it has gone away.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "ui/InappNotificationController.h"

namespace engine {
class Button;
class Image;
class RectTransform;
}  // namespace engine

namespace com::ondrel::Velmora::Notification {

class UIRewardNotification;

class UiInappNotification : public engine::Component {
 public:
  engine::Image* darkBackground = nullptr;
  UIRewardNotification* uiRewardNotification = nullptr;
  // The banner's close button; a tap runs ActionCloseNotification.
  engine::Button* closeButton = nullptr;

  float inPositionY = 350;    // local y of the hidden banner, above the screen
  float outPositionY = -50;   // local y of the shown banner
  float secondsToAutohide = 5;
  float tweenDownSpeed = 0.75f;  // seconds for sliding in
  float tweenUpSpeed = 0.4f;     // seconds for sliding out
  float fadeBlackFactor = 0.75f;  // dim fade duration as a fraction of a slide duration

  static UiInappNotification* Instance;

  // True while sliding in.
  static bool IsAnimating;
  // True from the end of the slide-in to the end of the slide-out.
  static bool IsShown();
  // Raised by every change of IsShown.
  static engine::Event<bool> OnNotificationStatusChanged;

  // Not shown, not animating and no partner advert running.
  static bool CanShowNextNotification();
  // 44 on a screen with a notch, else 0.
  static float GetDeviceOffset();

  // Bound to the banner's close button: slides it out unless it is sliding in.
  void ActionCloseNotification();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void BindButton();
  static void SetIsShown(bool shown);
  void HandleOnShowRewardNotification(const InappNotificationController::Notification& notification);
  void HandleOnUiRewardNotificationOpened(RewardSource source, const RewardPtr& reward);
  void SlideIn();
  void SlideOut();
  void SetBackground(bool isEnabled);
  engine::RectTransform* BannerRect() const;

  engine::Subscriptions subscriptions_;
  engine::Subscription closeTap_;
};

}  // namespace com::ondrel::Velmora::Notification
