#include "quiz/QuizManager.h"

#include <string>

#include "core/Helpers.h"
#include "economy/Reward.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Statics.h"
#include "engine/Text.h"
#include "quiz/QuizResult.h"
#include "quiz/UIQuizAnswer.h"
#include "quiz/UIQuizCountdown.h"
#include "ui/UIController.h"
#include "ui/UIFeedbackController.h"
#include "ui/UIFeedbackScreen.h"

namespace com::ondrel::Velmora::Quiz {

namespace {

const bool registered = engine::Statics::Register([] { QuizManager::OnCancelQuizButtonClicked.Clear(); });

void SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

std::string Replace(std::string text, const std::string& what, const std::string& with) {
  if (const size_t at = text.find(what); at != std::string::npos) text.replace(at, what.size(), with);
  return text;
}

using Scripts::Helpers;
using State = QuizController::QuizState;

}  // namespace

engine::Event<> QuizManager::OnCancelQuizButtonClicked;

void QuizManager::Awake() { (void)registered; }

void QuizManager::OnEnable() {
  ResetQuizUI();
  UpdateProgress();
  SetActive(cancelQuizButtonGo, true);
  subscriptions_ += QuizController::OnQuizStateChanged.Subscribe(
      [this](State state, const QuizQuestionPtr& question) { HandleOnQuizStateChanged(state, question); });
  subscriptions_ +=
      UIQuizAnswer::OnAnswerLoggedIn.Subscribe([this](UIQuizAnswer* selected) { HandleOnAnswerLoggedIn(selected); });
  subscriptions_ += UI::UIFeedbackScreen::OnFeedbackScreenCallToAction.Subscribe(
      [](const UI::FeedbackScreenDataPtr& data) {
        if (data && data->Type == UI::FeedbackScreenType::CancelQuiz && QuizController::Instance) {
          QuizController::Instance->QuitQuiz();
        }
      });
  if (cancelQuizButton) subscriptions_ += cancelQuizButton->onClick.Subscribe([this] { ActionOnCancelQuiz(); });
  if (closeResultButton) subscriptions_ += closeResultButton->onClick.Subscribe([this] { ActionOnCloseResult(); });
  if (QuizController::Instance) QuizController::Instance->StartCountdown();
}

void QuizManager::OnDisable() {
  subscriptions_.Clear();
  StopAllCoroutines();
}

void QuizManager::ResetQuizUI() {
  SetActive(quizCountdownGo, false);
  SetActive(quizQuestionGo, false);
  for (UIQuizAnswer* answer : quizAnswers) {
    if (answer) answer->GetGameObject().SetActive(false);
  }
  SetActive(quizImageOverlayGo, false);
  SetActive(quizResultGo, false);
}

void QuizManager::UpdateProgress() {
  if (!progressText || !QuizController::Instance) return;
  const int total = QuizController::Instance->GetQuizQuestionCount();
  const int index = QuizController::Instance->CurrentQuestionIndex();
  progressText->text = index < total ? Replace(Helpers::GetLocalizedString("Quiz.Progress"), "[value]",
                                               std::to_string(total - index))
                                     : Helpers::GetLocalizedString("Quiz.Progress.Result");
}

void QuizManager::HandleOnQuizStateChanged(State state, const QuizQuestionPtr& question) {
  switch (state) {
    case State::Countdown:
      SetActive(quizCountdownGo, true);
      break;
    case State::NextQuestion:
      SetActive(quizCountdownGo, false);
      SetNextQuestion(question);
      break;
    case State::ValidateAnswer:
      StartCoroutine(PlayAnswerValidation(question), "PlayAnswerValidation");
      break;
    case State::ShowCorrectResult:
    case State::ShowWrongResult:
      UpdateProgress();
      StartCoroutine(ShowNextQuestionWithoutResult(), "ShowNextQuestionWithoutResult");
      break;
    case State::Finish:
    case State::AppOffer:
      UpdateProgress();
      SetQuestionImageState(QuestionImageState::QuizCompleted);
      SetQuizResult();
      break;
    default:
      break;
  }
}

void QuizManager::SetNextQuestion(const QuizQuestionPtr& question) {
  if (!question) return;
  SetActive(quizQuestionGo, true);
  if (questionText) questionText->text = question->QuestionText;
  if (questionCategoryText) questionCategoryText->text = question->TitleLocalized;
  // The order on screen is also the order a question report names.
  Helpers::Shuffle(question->QuizAnswers);
  for (size_t i = 0; i < quizAnswers.size(); ++i) {
    if (!quizAnswers[i]) continue;
    quizAnswers[i]->GetGameObject().SetActive(true);
    quizAnswers[i]->SetupAnswer(question->QuizAnswers[i]);
  }
  SetQuestionImageState(QuestionImageState::Open);
}

void QuizManager::HandleOnAnswerLoggedIn(UIQuizAnswer* selected) {
  for (UIQuizAnswer* answer : quizAnswers) {
    if (answer) answer->LockButton();
  }
  currentSelectedQuizAnswer = selected;
  if (QuizController::Instance && selected) QuizController::Instance->ValidateAnswer(selected->QuestionAnswer);
}

engine::Routine QuizManager::PlayAnswerValidation(QuizQuestionPtr question) {
  co_await engine::WaitForSeconds{1.0};
  const bool verdict = question && question->IsAnswerCorrect();
  if (currentSelectedQuizAnswer) currentSelectedQuizAnswer->SetResult(verdict);
  if (question) question->IncreaseQuestionRightWrongCounter(verdict);
  if (!verdict && QuizController::Instance) {
    for (UIQuizAnswer* answer : quizAnswers) {
      if (answer && QuizController::Instance->IsCorrectAnswer(answer->QuestionAnswer)) answer->ShowResult(true);
    }
  }
  SetQuestionImageState(verdict ? QuestionImageState::Correct : QuestionImageState::Wrong);
  // Without the question result page the verdict stays up longer.
  co_await engine::WaitForSeconds{2.0};
  if (QuizController::Instance) QuizController::Instance->FinishAnswerValidation();
}

engine::Routine QuizManager::ShowNextQuestionWithoutResult() {
  co_await engine::WaitForSeconds{1.0};
  if (QuizController::Instance) QuizController::Instance->SetNextQuestion();
}

void QuizManager::SetQuestionImageState(QuestionImageState state) {
  SetActive(quizImageOverlayGo, state == QuestionImageState::Correct || state == QuestionImageState::Wrong);
  if (state != QuestionImageState::Correct && state != QuestionImageState::Wrong) return;
  const bool correct = state == QuestionImageState::Correct;
  if (quizImageOverlayImage) quizImageOverlayImage->color = correct ? kCorrectOverlayColor : kWrongOverlayColor;
  if (quizResultText) {
    quizResultText->text =
        Helpers::GetLocalizedString(correct ? "Quiz.Result.State.Correct" : "Quiz.Result.State.Wrong");
  }
}

void QuizManager::SetQuizResult() {
  SetActive(quizQuestionGo, false);
  for (UIQuizAnswer* answer : quizAnswers) {
    if (answer) answer->GetGameObject().SetActive(false);
  }
  SetActive(quizResultGo, true);
  SetActive(cancelQuizButtonGo, false);
  if (!QuizController::Instance) return;
  const QuizResult result = QuizController::Instance->GetQuizResult();
  if (resultRewardText) resultRewardText->text = "+" + std::to_string(result.Reward);
  if (resultPlayTimeText) {
    resultPlayTimeText->text = result.GetPlayTimeAsString() + " " + Helpers::GetLocalizedString("Quiz.Result.MinutesPlayed");
  }
  if (resultAnswersText) resultAnswersText->text = GetAnswerString(result.AmountOfCorrectAnswers, "Quiz.Result.Answers.Correct");
  if (resultWrongAnswersText) {
    resultWrongAnswersText->text = GetAnswerString(result.TotalAmountOfQuestions - result.AmountOfCorrectAnswers,
                                                   "Quiz.Result.Answers.Wrong");
  }
}

std::string QuizManager::GetAnswerString(int amount, const std::string& answerKey) {
  std::string text = Replace(Helpers::GetLocalizedString(answerKey), "[value]", std::to_string(amount));
  return Replace(text, "[question]", Helpers::GetLocalizedString(amount == 1 ? "Quiz.Question" : "Quiz.Questions"));
}

void QuizManager::ActionOnCancelQuiz() {
  if (OnCancelQuizButtonClicked.HasListeners()) OnCancelQuizButtonClicked.Raise();
  if (quizResultGo && quizResultGo->ActiveSelf()) {
    ActionOnCloseResult();
    return;
  }
  auto* feedback = UI::UIFeedbackController::Instance;
  if (!feedback) return;
  if (auto data = feedback->GetFeedbackScreenData(UI::FeedbackScreenType::CancelQuiz)) {
    const int coins = QuizController::Instance ? QuizController::Instance->GetTotalCoinReward() : 0;
    data->Reward = std::make_shared<Reward>(RewardType::Coins, coins);
    feedback->OpenFeedbackScreen(data);
  }
}

void QuizManager::ActionOnCloseResult() {
  if (QuizController::Instance) QuizController::Instance->LeaveQuiz(false);
  UI::UIController::OpenScreen(UI::UIController::GameScreen::QuizTime);
}

}  // namespace com::ondrel::Velmora::Quiz
