/*
 * Runs one answer button through a question: SetupAnswer prepares it, a tap raises
 * OnAnswerLoggedIn, and the verdict then colours it. The button does not judge the answer itself;
 * SetResult and ShowResult are told whether it was right. The slide-out follows the quiz state, so
 * tapped and untapped buttons leave together.
 */
#include "quiz/UIQuizAnswer.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Statics.h"
#include "engine/Text.h"
#include "quiz/QuizController.h"
#include "ui/UIButtonClickScaleTween.h"
#include "ui/UIMoveOutTween.h"

namespace com::ondrel::Velmora::Quiz {

namespace {
const bool registered = engine::Statics::Register([] {
  UIQuizAnswer::OnAnswerLoggedIn.Clear();
  UIQuizAnswer::OnAnswerCorrect.Clear();
  UIQuizAnswer::OnAnswerWrong.Clear();
});
}  // namespace

engine::Event<UIQuizAnswer*> UIQuizAnswer::OnAnswerLoggedIn;
engine::Event<UIQuizAnswer*> UIQuizAnswer::OnAnswerCorrect;
engine::Event<UIQuizAnswer*> UIQuizAnswer::OnAnswerWrong;

void UIQuizAnswer::Awake() {
  (void)registered;
}

void UIQuizAnswer::OnEnable() {
  BindButton();
  subscriptions_ += QuizController::OnQuizStateChanged.Subscribe(
      [this](QuizController::QuizState state, const QuizQuestionPtr&) {
        // Both verdict states count, and the button does not check whether it was the one tapped.
        if (state == QuizController::QuizState::ShowCorrectResult ||
            state == QuizController::QuizState::ShowWrongResult) {
          MoveOut();
        }
      });
}

void UIQuizAnswer::Start() {
  BindButton();
}

void UIQuizAnswer::OnDisable() {
  tap_.Reset();
  subscriptions_.Clear();
}

// Called from OnEnable and again from Start; the check for an active subscription keeps one tap
// from being reported twice.
void UIQuizAnswer::BindButton() {
  if (answerButton && !tap_.Active())
    tap_ = answerButton->onClick.Subscribe([this] { ActionOnClick(); });
}

void UIQuizAnswer::ActionOnClick() {
  // Covers direct calls as well as taps. The tap does not lock the button by itself; that is left
  // to LockButton.
  if (answerButton && !answerButton->Enabled()) return;
  if (backgroundImage) backgroundImage->color = buttonSelectedColor;
  if (buttonClickTween) buttonClickTween->PlayTween();
  if (OnAnswerLoggedIn.HasListeners()) OnAnswerLoggedIn.Raise(this);
}

void UIQuizAnswer::SetupAnswer(const Quiz::QuestionAnswer& answer) {
  if (answerButton) answerButton->SetEnabled(true);
  if (backgroundImage) backgroundImage->color = buttonNormalColor;
  // Listeners receive the button itself, so the answer has to be stored here before a tap can
  // announce it.
  QuestionAnswer = answer;
  if (answerText) answerText->text = answer.AnswerText;
}

void UIQuizAnswer::LockButton() {
  if (answerButton) answerButton->SetEnabled(false);
}

void UIQuizAnswer::SetResult(bool isCorrectAnswer) {
  // Listeners hear of the answer before the button shows its colour.
  if (isCorrectAnswer) {
    OnAnswerCorrect.Raise(this);
  } else {
    OnAnswerWrong.Raise(this);
  }
  if (backgroundImage)
    backgroundImage->color = isCorrectAnswer ? buttonCorrectAnswerColor : buttonWrongAnswerColor;
}

// Meant for showing a verdict without announcing it: OnAnswerCorrect and OnAnswerWrong are raised
// by SetResult alone.
void UIQuizAnswer::ShowResult(bool isCorrectAnswer) {
  StartCoroutine(ShowResultDelayed(isCorrectAnswer), "ShowResult");
}

engine::Routine UIQuizAnswer::ShowResultDelayed(bool isCorrectAnswer) {
  co_await engine::WaitForSeconds{1.0};
  // The image is checked after the wait, at the moment it is painted.
  if (backgroundImage)
    backgroundImage->color = isCorrectAnswer ? buttonCorrectAnswerColor : buttonWrongAnswerColor;
}

void UIQuizAnswer::MoveOut() {
  if (moveOutTween) moveOutTween->PlayTween();
}

}  // namespace com::ondrel::Velmora::Quiz
