/*
 * Passes texts to two labels and, while enabled, plays the exit tween on either verdict.
 */
#include "quiz/UIQuizQuestion.h"

#include "engine/Text.h"
#include "quiz/QuizController.h"
#include "ui/UIMoveOutTween.h"

namespace com::ondrel::Velmora::Quiz {

using State = QuizController::QuizState;

void UIQuizQuestion::OnEnable() {
  // The lambda captures this, so the subscription is held in a member that OnDisable can reset;
  // otherwise the controller's static event would go on calling a disabled panel.
  stateChanged_ =
      QuizController::OnQuizStateChanged.Subscribe([this](State state, const QuizQuestionPtr&) {
        if (state == State::ShowCorrectResult || state == State::ShowWrongResult) MoveOut();
      });
}

void UIQuizQuestion::OnDisable() {
  stateChanged_.Reset();
}

void UIQuizQuestion::SetQuestionText(const std::string& text) {
  if (questionText) questionText->text = text;
}

void UIQuizQuestion::SetLocalizedQuestionTitle(const std::string& title) {
  if (questionCategory) questionCategory->text = title;
}

void UIQuizQuestion::MoveOut() {
  if (moveOutTween) moveOutTween->PlayTween();
}

}  // namespace com::ondrel::Velmora::Quiz
