// The page between two questions: right or wrong, the number of the next question (or the
// finished texts after the last one) and a continue button that becomes pressable a moment
// after the page was filled. Filling it may also start an interstitial advert.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "quiz/QuizQuestion.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
namespace com::ondrel::Velmora::UI {
class UIMoveOutTween;
}

namespace com::ondrel::Velmora::Quiz {

class UIQuizQuestionResult : public engine::Component {
 public:
  static constexpr double EnableButtonDelaySeconds = 0.75;

  // Scene references; each may be missing. The continue button is the parent of
  // continueButtonText.
  engine::Text* titleText = nullptr;
  engine::Text* descriptionText = nullptr;
  engine::Text* resultText = nullptr;
  engine::Text* continueButtonText = nullptr;
  UI::UIMoveOutTween* moveOutTween = nullptr;

  // The player asks for the next question.
  static engine::Event<> OnNextQuestion;

  void SetQuestionResult(const QuizQuestionPtr& question, bool isCorrectAnswer);
  void ActionOnNextQuestion();
  void EnableButton();
  void MoveOut();
  // The button on continueButtonText's parent, or none.
  engine::Button* ContinueButton() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void BindButton();
  engine::Subscription tap_;
  engine::Subscription stateChanged_;
};

}  // namespace com::ondrel::Velmora::Quiz
