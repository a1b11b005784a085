/*
 * Shows a finished round's figures and turns a tap on the close button into OnQuizClosed.
 * SetQuizResult can run at any time, as it just writes the texts that exist and subscribes to
 * nothing. The tap is bound separately from OnEnable and Start, and OnDisable releases it, so the
 * button works while the component is enabled.
 */
#include "quiz/UIQuizResult.h"

#include "core/Balancing.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Statics.h"
#include "engine/Text.h"
#include "offers/FyberController.h"
#include "platform/Localization.h"
#include "quiz/TutorialController.h"

namespace com::ondrel::Velmora::Quiz {

namespace {

const bool registered = engine::Statics::Register([] { UIQuizResult::OnQuizClosed.Clear(); });

// Replaces the first occurrence only; a text without the placeholder comes back unchanged.
std::string Replace(std::string text, const std::string& what, const std::string& with) {
  if (const size_t at = text.find(what); at != std::string::npos)
    text.replace(at, what.size(), with);
  return text;
}

std::string Tr(const std::string& key) {
  return platform::Localization::GetTranslation(key);
}

}  // namespace

engine::Event<> UIQuizResult::OnQuizClosed;

void UIQuizResult::Awake() {
  (void)registered;
}
void UIQuizResult::OnEnable() {
  BindButton();
}
void UIQuizResult::Start() {
  BindButton();
}
void UIQuizResult::OnDisable() {
  tap_.Reset();
}

// Called from both OnEnable and Start, so a button set between the two is still bound. The Active
// check keeps one tap from closing twice.
void UIQuizResult::BindButton() {
  if (closeButton && !tap_.Active())
    tap_ = closeButton->onClick.Subscribe([this] { ActionOnCloseQuiz(); });
}

void UIQuizResult::SetQuizResult(const QuizResult& result) {
  if (rewardText) rewardText->text = "+" + std::to_string(result.Reward);
  if (playTimeText)
    playTimeText->text = result.GetPlayTimeAsString() + " " + Tr("Quiz.Result.MinutesPlayed");
  if (correctAnswerAmountText) {
    correctAnswerAmountText->text =
        GetAnswerString(result.AmountOfCorrectAnswers, "Quiz.Result.Answers.Correct");
  }
  if (wrongAnswerAmountText) {
    // Whatever was not answered correctly counts as wrong: 10 questions with 7 correct give 3.
    wrongAnswerAmountText->text = GetAnswerString(
        result.TotalAmountOfQuestions - result.AmountOfCorrectAnswers, "Quiz.Result.Answers.Wrong");
  }
  if (noEnergyText) {
    noEnergyText->text = Tr("Quiz.Result.NoEnergy");
    noEnergyText->GetGameObject().SetActive(result.PlayedWithoutEnergy);
  }
}

std::string UIQuizResult::GetAnswerString(int amount, const std::string& answerString) {
  const std::string text = Replace(Tr(answerString), "[value]", std::to_string(amount));
  return Replace(text, "[question]", Tr(amount == 1 ? "Quiz.Question" : "Quiz.Questions"));
}

void UIQuizResult::ActionOnCloseQuiz() {
  // Leaving here also skips the advert, so none is requested for a tap that closes nothing.
  if (!OnQuizClosed.HasListeners()) return;
  if (!Tutorial::TutorialController::IsInTutorial() && Balancing::Instance &&
      Balancing::Instance->ShowInterstitialAfterQuizClosed) {
    FyberController::ShowInterstitial(Offerwall::VideoAdSource::Quiz);
  }
  OnQuizClosed.Raise();
}

}  // namespace com::ondrel::Velmora::Quiz
