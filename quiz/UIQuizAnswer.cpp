#include "quiz/UIQuizAnswer.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Statics.h"
#include "engine/Text.h"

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

void UIQuizAnswer::Awake() { (void)registered; }
void UIQuizAnswer::OnEnable() { BindButton(); }
void UIQuizAnswer::Start() { BindButton(); }
void UIQuizAnswer::OnDisable() { tap_.Reset(); }

void UIQuizAnswer::BindButton() {
  if (answerButton && !tap_.Active()) tap_ = answerButton->onClick.Subscribe([this] { ActionOnClick(); });
}

void UIQuizAnswer::ActionOnClick() {
  if (answerButton && !answerButton->Enabled()) return;
  if (backgroundImage) backgroundImage->color = buttonSelectedColor;
  if (OnAnswerLoggedIn.HasListeners()) OnAnswerLoggedIn.Raise(this);
}

void UIQuizAnswer::SetupAnswer(const Quiz::QuestionAnswer& answer) {
  if (answerButton) answerButton->SetEnabled(true);
  if (backgroundImage) backgroundImage->color = buttonNormalColor;
  QuestionAnswer = answer;
  if (answerText) answerText->text = answer.AnswerText;
}

void UIQuizAnswer::LockButton() {
  if (answerButton) answerButton->SetEnabled(false);
}

void UIQuizAnswer::SetResult(bool isCorrectAnswer) {
  if (backgroundImage) backgroundImage->color = isCorrectAnswer ? buttonCorrectAnswerColor : buttonWrongAnswerColor;
  if (isCorrectAnswer) {
    OnAnswerCorrect.Raise(this);
  } else {
    OnAnswerWrong.Raise(this);
  }
}

void UIQuizAnswer::ShowResult(bool isCorrectAnswer) {
  Invoke("ShowResult", 1.0, [this, isCorrectAnswer] {
    if (backgroundImage) backgroundImage->color = isCorrectAnswer ? buttonCorrectAnswerColor : buttonWrongAnswerColor;
  });
}

}  // namespace com::ondrel::Velmora::Quiz
