/*
 * Runs the countdown as one coroutine, started anew on each enable. It steps counter_ from 3 to 0,
 * replaying the tweens for each number, and then asks QuizController once a second for the
 * questions. At the end the spinner stops and the finished event goes out before the move-out
 * tween starts.
 */
#include "quiz/UIQuizCountdown.h"

#include <string>

#include "engine/RectTransform.h"
#include "engine/Statics.h"
#include "engine/Text.h"
#include "quiz/QuizController.h"
#include "ui/UIFadeTween.h"
#include "ui/UIMoveOutTween.h"
#include "ui/UIScaleTween.h"
#include "ui/UIWaitingSpinnerAnimation.h"

namespace com::ondrel::Velmora::Quiz {

engine::Event<> UIQuizCountdown::OnQuizCountdownFinished;

namespace {
const bool registered =
    engine::Statics::Register([] { UIQuizCountdown::OnQuizCountdownFinished.Clear(); });

bool QuestionsFetched() {
  // A missing controller counts as not fetched, so the countdown goes on waiting.
  return QuizController::Instance && QuizController::Instance->QuizQuestionsFetched();
}
}  // namespace

void UIQuizCountdown::Awake() {
  (void)registered;
  // Kept so that each enable starts from the scene's colour, whatever the last run left.
  if (countdownText) spawnTextColor_ = countdownText->color;
}

void UIQuizCountdown::OnEnable() {
  if (countdownText) {
    countdownText->text.clear();
    countdownText->color = spawnTextColor_;
  }
  StartCoroutine(StartCountdown(), "StartCountdown");
}

void UIQuizCountdown::SetTextScale(float scale) {
  if (!countdownText) return;
  if (auto* rect = countdownText->GetRectTransform()) rect->SetLocalScale({scale, scale, scale});
}

void UIQuizCountdown::SetSpinner(bool isRunning) {
  if (!waitingSpinnerAnimation) return;
  if (isRunning) {
    waitingSpinnerAnimation->GetGameObject().SetActive(true);
    waitingSpinnerAnimation->StartAnimation();
  } else {
    waitingSpinnerAnimation->StopAnimation();
  }
}

engine::Routine UIQuizCountdown::StartCountdown() {
  const engine::WaitForSeconds second{1.0};
  counter_ = 3;
  SetSpinner(true);
  co_await second;
  while (counter_ >= 1) {
    SetTextScale(3.0f);
    if (countdownText) countdownText->text = std::to_string(counter_);
    if (scaleTween) scaleTween->PlayTween();
    if (fadeTween) fadeTween->PlayTween();
    co_await second;
    --counter_;
  }
  // The round starts only once its questions are there; until then the spinner runs.
  while (!QuestionsFetched()) {
    // The text still holds the 1, so scale zero hides it during the wait. Questions arriving 0.2
    // seconds into a wait are noticed 0.8 seconds later.
    SetTextScale(0.0f);
    SetSpinner(true);
    co_await second;
  }
  SetSpinner(false);
  if (OnQuizCountdownFinished.HasListeners()) OnQuizCountdownFinished.Raise();
  if (moveOutTween) moveOutTween->PlayTween();
}

}  // namespace com::ondrel::Velmora::Quiz
