// One of the four answer buttons of the quiz screen: shows an answer, reports a tap, paints
// itself in the selected, right, wrong or normal colour and slides out once the verdict is in.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Vector.h"
#include "quiz/QuestionAnswer.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
namespace com::ondrel::Velmora::UI {
class UIButtonClickScaleTween;
class UIMoveOutTween;
}  // namespace com::ondrel::Velmora::UI

namespace com::ondrel::Velmora::Quiz {

class UIQuizAnswer : public engine::Component {
 public:
  // Scene references; each may be missing.
  engine::Button* answerButton = nullptr;
  engine::Text* answerText = nullptr;
  engine::Image* backgroundImage = nullptr;
  UI::UIButtonClickScaleTween* buttonClickTween = nullptr;
  UI::UIMoveOutTween* moveOutTween = nullptr;

  engine::Color buttonSelectedColor{222 / 255.0f, 202 / 255.0f, 47 / 255.0f, 1};
  engine::Color buttonCorrectAnswerColor{47 / 255.0f, 222 / 255.0f, 134 / 255.0f, 1};
  engine::Color buttonWrongAnswerColor{230 / 255.0f, 69 / 255.0f, 69 / 255.0f, 1};
  engine::Color buttonNormalColor{191 / 255.0f, 182 / 255.0f, 182 / 255.0f, 1};

  // The answer the button shows.
  Quiz::QuestionAnswer QuestionAnswer;

  // The button was tapped; its verdict was revealed right or wrong.
  static engine::Event<UIQuizAnswer*> OnAnswerLoggedIn;
  static engine::Event<UIQuizAnswer*> OnAnswerCorrect;
  static engine::Event<UIQuizAnswer*> OnAnswerWrong;

  // Bound to the button: selected colour, press feedback, then OnAnswerLoggedIn.
  void ActionOnClick();
  // Unlocks the button, paints it in the normal colour and shows the answer.
  void SetupAnswer(const Quiz::QuestionAnswer& answer);
  // Taps are ignored until the next SetupAnswer.
  void LockButton();
  // Reveals the tapped button's verdict: its colour and event.
  void SetResult(bool isCorrectAnswer);
  // Paints the verdict colour a second later, without an event.
  void ShowResult(bool isCorrectAnswer);
  void MoveOut();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  // Widgets wired after they were added (tests, late wiring) bind their button on Start.
  void BindButton();
  engine::Routine ShowResultDelayed(bool isCorrectAnswer);
  engine::Subscription tap_;
  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora::Quiz
