/*
 * Turns a reward notification event into a banner that slides in, waits and slides out again. A
 * valid reward fills the banner and starts SlideIn, whose completion marks it shown and starts the
 * auto-hide timer. The timer, the close button and the opening of the reward all end in SlideOut,
 * which hides the banner and raises the status event with false. The flags are static, so
 * CanShowNextNotification answers without an instance.
 */
#include "ui/UiInappNotification.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Statics.h"
#include "engine/TweenManager.h"
#include "offers/FyberController.h"
#include "quiz/TutorialController.h"
#include "ui/UIController.h"
#include "ui/UINotchHelper.h"
#include "ui/UIRewardNotification.h"

namespace com::ondrel::Velmora::Notification {

namespace {

bool isShown = false;

const bool registered = engine::Statics::Register([] {
  UiInappNotification::Instance = nullptr;
  UiInappNotification::IsAnimating = false;
  isShown = false;
  UiInappNotification::OnNotificationStatusChanged.Clear();
});

constexpr const char* kSlideOut = "SlideOut";

}  // namespace

UiInappNotification* UiInappNotification::Instance = nullptr;
bool UiInappNotification::IsAnimating = false;
engine::Event<bool> UiInappNotification::OnNotificationStatusChanged;

bool UiInappNotification::IsShown() { return isShown; }

void UiInappNotification::SetIsShown(bool shown) {
  isShown = shown;
  OnNotificationStatusChanged.Raise(shown);
}

bool UiInappNotification::CanShowNextNotification() {
  // During the slide-out IsAnimating is false, but isShown stays true until the tween completes
  // and still blocks the next banner.
  return !isShown && !IsAnimating && !Quiz::FyberController::IsAdActive;
}

float UiInappNotification::GetDeviceOffset() {
  return com::ondrel::Scripts::UINotchHelper::HasNotch() ? 44.0f : 0.0f;
}

void UiInappNotification::Awake() {
  (void)registered;
  Instance = this;
}

void UiInappNotification::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void UiInappNotification::OnEnable() {
  subscriptions_ += InappNotificationController::OnShowRewardNotification.Subscribe(
      [this](const InappNotificationController::Notification& n) { HandleOnShowRewardNotification(n); });
  subscriptions_ += UIRewardNotification::OnUiRewardNotificationOpened.Subscribe(
      [this](RewardSource source, RewardPtr reward) { HandleOnUiRewardNotificationOpened(source, reward); });
  BindButton();
}

void UiInappNotification::Start() { BindButton(); }

void UiInappNotification::OnDisable() {
  subscriptions_.Clear();
  closeTap_.Reset();
}

void UiInappNotification::BindButton() {
  // Runs from both OnEnable and Start, so a button assigned between the two is still bound; the
  // Active check prevents a second subscription, which would handle each tap twice.
  if (closeButton && !closeTap_.Active()) {
    closeTap_ = closeButton->onClick.Subscribe([this] { ActionCloseNotification(); });
  }
}

engine::RectTransform* UiInappNotification::BannerRect() const {
  return uiRewardNotification ? uiRewardNotification->GetGameObject().GetComponent<engine::RectTransform>()
                              : nullptr;
}

// A missing reward, or one with a value of zero or less, is logged and leaves the banner and its
// flags untouched.
void UiInappNotification::HandleOnShowRewardNotification(
    const InappNotificationController::Notification& notification) {
  const std::string sourceName = RewardSourceName(notification.Source);
  if (!notification.Reward) {
    engine::Log::Error("Unable to show Reward-Notification of type '" + sourceName + "' with null reward!");
    return;
  }
  if (notification.Reward->rewardValue <= 0) {
    engine::Log::Warning("Unable to show Reward-Notification of type '" + sourceName + "' with empty reward!");
    return;
  }
  if (uiRewardNotification) uiRewardNotification->Init(notification);
  SlideIn();
}

void UiInappNotification::HandleOnUiRewardNotificationOpened(RewardSource /*source*/, const RewardPtr& reward) {
  if (IsAnimating) return;
  // In the tutorial, or for a reward other than energy or coins, no screen is opened and the
  // banner just slides out.
  if (!Tutorial::TutorialController::IsInTutorial() && reward) {
    if (reward->rewardType == RewardType::Energy) {
      UI::UIController::OpenScreen(UI::UIController::GameScreen::QuizTime);
    } else if (reward->rewardType == RewardType::Coins) {
      UI::UIController::OpenScreen(UI::UIController::GameScreen::Bank);
    }
  }
  SlideOut();
}

void UiInappNotification::ActionCloseNotification() {
  if (!IsAnimating) SlideOut();
}

void UiInappNotification::SlideIn() {
  IsAnimating = true;
  SetBackground(true);
  engine::RectTransform* rect = BannerRect();
  // Without a banner rect there is no tween to complete, so the shown state and the timer are set
  // here; SlideOut later still reports the end.
  if (!rect) {
    IsAnimating = false;
    SetIsShown(true);
    Invoke(kSlideOut, secondsToAutohide, [this] { SlideOut(); });
    return;
  }
  rect->GetGameObject().SetActive(true);
  engine::Vector3 p = rect->LocalPosition();
  // With the default positions the banner moves from 350 to -50, or from 394 to -94 with a notch,
  // so it starts higher and rests lower.
  p.y = inPositionY + GetDeviceOffset();
  rect->SetLocalPosition(p);
  engine::TweenManager::Kill(rect);
  engine::TweenManager::LocalMoveY(rect, outPositionY - GetDeviceOffset(), tweenDownSpeed, true)
      ->SetEase(engine::Ease::OutBack)
      .OnComplete([this] {
        IsAnimating = false;
        SetIsShown(true);
        Invoke(kSlideOut, secondsToAutohide, [this] { SlideOut(); });
      });
}

void UiInappNotification::SlideOut() {
  // After an early tap the pending auto-hide must not fire later, when it could cut short the next
  // banner.
  CancelInvoke(kSlideOut);
  SetBackground(false);
  engine::RectTransform* rect = BannerRect();
  auto finish = [rect] {
    if (rect) rect->GetGameObject().SetActive(false);
    // Cleared before the event is raised, so a subscriber that asks CanShowNextNotification from
    // its handler sees both flags down.
    IsAnimating = false;
    SetIsShown(false);
  };
  if (!rect) {
    finish();
    return;
  }
  engine::TweenManager::Kill(rect);
  engine::TweenManager::LocalMoveY(rect, inPositionY + GetDeviceOffset(), tweenUpSpeed, true)
      ->SetEase(engine::Ease::InBack)
      .OnComplete(finish);
}

void UiInappNotification::SetBackground(bool isEnabled) {
  if (!darkBackground) return;
  // Each fade starts from its opposite end, 0 or 0.5 alpha, whatever the layer showed before. The
  // object is active for both directions, since a fade-out has to stay visible until its
  // completion deactivates it. With the default fields the fade in takes 0.75 * 0.4 = 0.3 s and
  // the fade out 0.75 * 0.75 = 0.5625 s.
  darkBackground->color = engine::Color(0, 0, 0, isEnabled ? 0.0f : 0.5f);
  darkBackground->GetGameObject().SetActive(true);
  engine::TweenManager::Kill(darkBackground);
  // The fade in goes with the slide-out speed and the fade out with the slide-in speed.
  const double duration = fadeBlackFactor * (isEnabled ? tweenUpSpeed : tweenDownSpeed);
  auto tween = engine::TweenManager::ToColor(darkBackground, engine::Color(0, 0, 0, isEnabled ? 0.5f : 0.0f), duration);
  if (!isEnabled) {
    engine::Image* dim = darkBackground;
    tween->OnComplete([dim] { dim->GetGameObject().SetActive(false); });
  }
}

}  // namespace com::ondrel::Velmora::Notification
