/*
 * Moves the target frame rate between 60 and an idle rate by way of a single delayed coroutine.
 * Signs of activity cancel that coroutine and set 60 at once, while signs of rest restart its
 * one-second wait. Both paths go through limitTask_, so at most one drop is pending, and after
 * activity the rate stays at 60 until something arms the next drop.
 */
#include "core/FPSLimiter.h"

#include "core/Balancing.h"
#include "core/BoolVariable.h"
#include "core/GameState.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "quiz/QuizController.h"
#include "quiz/TutorialController.h"
#include "quiz/UIQuizAnswer.h"
#include "ui/InappNotificationController.h"
#include "ui/UIController.h"
#include "ui/UIFeedbackController.h"
#include "ui/UiInappNotification.h"

using namespace com::ondrel::Velmora;

void FPSLimiter::Awake() {
  // A flag assigned before Awake is kept.
  if (!isEnergySaveMode)
    isEnergySaveMode = &ScriptableObjects::Variables::BoolVariable::GetShared(
        GameState::EnergySaveModeVariableName);
}

void FPSLimiter::OnEnable() {
  subscriptions_ += Balancing::OnBalancingUpdated.Subscribe([this] {
    // Without a Balancing instance the present idle rates stay. New rates are only stored here and
    // take effect at the next drop.
    if (!Balancing::Instance) return;
    limitFrameRate = Balancing::Instance->LimitFrameRate;
    energySaveModeFrameRate = Balancing::Instance->EnergySavingModeLimitFrameRate;
  });
  subscriptions_ += UI::UIFeedbackController::OnFeedbackScreenOpened.Subscribe(
      [this](const UI::FeedbackScreenDataPtr&) { LimitFrameRate(); });
  subscriptions_ += UI::UIController::OnGameScreenChanged.Subscribe(
      [this](UI::UIController::GameScreen screen, UI::UIController::GameScreenTab,
             const UI::UIController::Params&) {
        // Entering the quiz screen neither arms nor cancels a drop; the quiz state event below is
        // what restores 60.
        if (screen != UI::UIController::GameScreen::Quiz) LimitFrameRate();
      });
  subscriptions_ += Quiz::QuizController::OnQuizStateChanged.Subscribe(
      [this](Quiz::QuizController::QuizState, const Quiz::QuizQuestionPtr&) {
        UnLimitFrameRate();
      });
  subscriptions_ += Notification::InappNotificationController::OnShowRewardNotification.Subscribe(
      [this](const Notification::InappNotificationController::Notification&) {
        UnLimitFrameRate();
      });
  subscriptions_ += Notification::UiInappNotification::OnNotificationStatusChanged.Subscribe(
      [this](bool isShown) {
        if (isShown)
          UnLimitFrameRate();
        else
          LimitFrameRate();
      });
  subscriptions_ += Quiz::UIQuizAnswer::OnAnswerLoggedIn.Subscribe(
      [this](Quiz::UIQuizAnswer*) { UnLimitFrameRate(); });
  subscriptions_ += engine::Input::OnPointerEvent.Subscribe(
      [this](const engine::PointerEvent&) { UnLimitFrameRate(); });
  // Arms the first drop, so the rate falls even when no event ever arrives.
  LimitFrameRate();
}

void FPSLimiter::OnDisable() {
  subscriptions_.Clear();
}

void FPSLimiter::Update() {
  // The pointer events of this frame have already restored 60; a release arms the drop.
  if (engine::Input::PrimaryPointerReleasedThisFrame()) LimitFrameRate();
}

void FPSLimiter::UnLimitFrameRate() {
  // The pending drop has to go first, or one armed 0.9 s ago would lower the rate again 0.1 s from
  // now.
  StopCoroutine(limitTask_);
  limitTask_ = {};
  engine::Time::SetTargetFrameRate(UnlimitedFrameRate);
}

void FPSLimiter::LimitFrameRate() {
  if (Tutorial::TutorialController::Instance && Tutorial::TutorialController::IsInTutorial())
    return;
  // Restarting the wait makes the last call count: calls at 0 s and 0.6 s give one drop, at 1.6 s.
  StopCoroutine(limitTask_);
  limitTask_ = StartCoroutine(LimitFrameRateTask(), "LimitFrameRateTask");
}

engine::Routine FPSLimiter::LimitFrameRateTask() {
  co_await engine::WaitForSeconds{1.0};
  // The flag is read when the drop happens, not when it was armed.
  const bool energySave = isEnergySaveMode && isEnergySaveMode->Value;
  // With the default rates this sets 15 when the flag is on and 30 when it is off or missing.
  engine::Time::SetTargetFrameRate(energySave ? energySaveModeFrameRate : limitFrameRate);
}
