/*
 * Fills the page between two questions and passes the player's tap on to the round.
 * SetQuestionResult picks the texts from the controller's index and count, locks the continue
 * button and unlocks it after a delay. The tap only raises OnNextQuestion; the page slides out
 * when the controller reports NextQuestion or Finish, so the exit follows the round and not the
 * tap.
 */
#include "quiz/UIQuizQuestionResult.h"

#include <algorithm>
#include <string>

#include "core/Balancing.h"
#include "core/Helpers.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Statics.h"
#include "engine/Text.h"
#include "offers/FyberController.h"
#include "quiz/QuizController.h"
#include "quiz/TutorialController.h"
#include "ui/UIMoveOutTween.h"

namespace com::ondrel::Velmora::Quiz {

namespace {

const bool registered =
    engine::Statics::Register([] { UIQuizQuestionResult::OnNextQuestion.Clear(); });

using Scripts::Helpers;
using State = QuizController::QuizState;

void SetText(engine::Text* text, const std::string& value) {
  if (text) text->text = value;
}

}  // namespace

engine::Event<> UIQuizQuestionResult::OnNextQuestion;

void UIQuizQuestionResult::Awake() {
  (void)registered;
}

void UIQuizQuestionResult::OnEnable() {
  BindButton();
  stateChanged_ =
      QuizController::OnQuizStateChanged.Subscribe([this](State state, const QuizQuestionPtr&) {
        if (state == State::NextQuestion || state == State::Finish) MoveOut();
      });
}

void UIQuizQuestionResult::Start() {
  BindButton();
}

void UIQuizQuestionResult::OnDisable() {
  tap_.Reset();
  stateChanged_.Reset();
}

void UIQuizQuestionResult::BindButton() {
  // Called from OnEnable and again from Start, which catches a button that could not be found the
  // first time. An active subscription is kept as it is, so a tap counts once.
  if (tap_.Active()) return;
  if (engine::Button* button = ContinueButton())
    tap_ = button->onClick.Subscribe([this] { ActionOnNextQuestion(); });
}

// The button has no field of its own: it is the Button on the parent of its label, looked up on
// each call. Moving the label in the scene breaks the link, and callers must handle null.
engine::Button* UIQuizQuestionResult::ContinueButton() const {
  if (!continueButtonText) return nullptr;
  engine::GameObject* parent = continueButtonText->GetGameObject().Parent();
  return parent ? parent->GetComponent<engine::Button>() : nullptr;
}

void UIQuizQuestionResult::SetQuestionResult(const QuizQuestionPtr& /*question*/,
                                             bool isCorrectAnswer) {
  const auto* quiz = QuizController::Instance;
  // Without a controller both values are 0, and since 1 > 0 the page then shows the finished
  // texts.
  const int index = quiz ? quiz->CurrentQuestionIndex() : 0;
  const int count = quiz ? quiz->GetQuizQuestionCount() : 0;

  // The interstitial runs whether or not the page is shown.
  if (!Tutorial::TutorialController::IsInTutorial() && Balancing::Instance) {
    const auto& after = Balancing::Instance->RewardedVideoAfterQuizQuestion;
    // An ad is asked for when the index is in the balancing list: with 2 and 5 listed, at those
    // two indexes and no others.
    if (std::find(after.begin(), after.end(), index) != after.end()) {
      FyberController::ShowInterstitial(Offerwall::VideoAdSource::Quiz);
    }
  }

  // In a round of 10, index 9 announces question 10, while index 10 gives 11 > 10 and the finished
  // texts.
  if (index + 1 > count) {
    SetText(titleText, Helpers::GetLocalizedString("Quiz.Question.Finished.Title"));
    SetText(descriptionText, Helpers::GetLocalizedString("Quiz.Question.Finished.Desc1"));
    SetText(resultText, Helpers::GetLocalizedString("Quiz.Question.Finished.Desc2"));
    SetText(continueButtonText, Helpers::GetLocalizedString("Quiz.Question.Finished.Button"));
  } else {
    SetText(titleText,
            Helpers::GetLocalizedString("Quiz.Question") + " " + std::to_string(index + 1));
    SetText(descriptionText, Helpers::GetLocalizedString("Quiz.Question.Result.Continue"));
    // The key is put together here, ending in Correct or Wrong, so a search for the whole key
    // won't lead to this line.
    SetText(resultText, Helpers::GetLocalizedString(std::string("Quiz.Question.Result.") +
                                                    (isCorrectAnswer ? "Correct" : "Wrong")));
    SetText(continueButtonText, Helpers::GetLocalizedString("Button.Ready"));
  }

  if (engine::Button* button = ContinueButton()) button->interactable = false;
  // An unlock still pending from the previous result would otherwise enable the button before this
  // page's delay is over.
  CancelInvoke("EnableButton");
  Invoke("EnableButton", EnableButtonDelaySeconds, [this] { EnableButton(); });
}

void UIQuizQuestionResult::ActionOnNextQuestion() {
  if (OnNextQuestion.HasListeners()) OnNextQuestion.Raise();
}

void UIQuizQuestionResult::EnableButton() {
  if (engine::Button* button = ContinueButton()) button->interactable = true;
}

void UIQuizQuestionResult::MoveOut() {
  if (moveOutTween) moveOutTween->PlayTween();
}

}  // namespace com::ondrel::Velmora::Quiz
