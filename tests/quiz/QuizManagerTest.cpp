// The quiz screen's coordinator under the test clock: it asks a question with its four answers
// shuffled on the buttons, a tap selects and locks, the verdict colours come a second later,
// and the round's end shows the result panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"
#include "quiz/QuizController.h"
#include "quiz/QuizManager.h"
#include "quiz/QuizQuestion.h"
#include "quiz/UIQuizAnswer.h"
#include "platform/Localization.h"
#include "tests/support/TestApp.h"

namespace {

using namespace com::ondrel::Velmora::Quiz;
using engine::UiBuilder;
using State = QuizController::QuizState;

class QuizManagerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    Eng().SetFrameSeconds(0.05);
    engine::GameObject& screen = SceneRef().CreateGameObject("Quiz");
    screen.AddComponent<engine::RectTransform>();
    questionGo_ = &UiBuilder::Panel(screen, "Question");
    questionText_ = &UiBuilder::AddText(*questionGo_, "Text");
    overlayGo_ = &UiBuilder::Panel(screen, "Verdict");
    overlay_ = &overlayGo_->AddComponent<engine::Image>();
    resultGo_ = &UiBuilder::Panel(screen, "Result");
    cancel_ = &UiBuilder::AddButton(screen, "Cancel");
    manager_ = &screen.AddComponent<QuizManager>();
    for (size_t i = 0; i < 4; ++i) {
      auto& button = UiBuilder::AddButton(screen, "Answer" + std::to_string(i));
      auto& answer = button.GetGameObject().AddComponent<UIQuizAnswer>();
      answer.answerButton = &button;
      answer.answerText = UiBuilder::LabelOf(button.GetGameObject());
      answer.backgroundImage = button.GetGameObject().GetComponent<engine::Image>();
      manager_->quizAnswers[i] = &answer;
      answers_[i] = &answer;
    }
    manager_->quizQuestionGo = questionGo_;
    manager_->questionText = questionText_;
    manager_->quizImageOverlayGo = overlayGo_;
    manager_->quizImageOverlayImage = overlay_;
    manager_->quizResultGo = resultGo_;
    manager_->cancelQuizButtonGo = &cancel_->GetGameObject();
    // The screen opens.
    manager_->SetEnabled(false);
    manager_->SetEnabled(true);
    loggedIn_ = UIQuizAnswer::OnAnswerLoggedIn.Subscribe([this](UIQuizAnswer*) { ++taps_; });
    wrong_ = UIQuizAnswer::OnAnswerWrong.Subscribe([this](UIQuizAnswer* a) { wrongButton_ = a; });
    Eng().StepFrames(1);

    question_ = std::make_shared<QuizQuestion>();
    question_->QuestionText = "Which planet is red?";
    const char* texts[] = {"Mars", "Venus", "Jupiter", "Saturn"};
    for (int i = 0; i < 4; ++i) question_->QuizAnswers[i] = QuestionAnswer(texts[i], i);
  }

  UIQuizAnswer* ButtonWith(const std::string& text) {
    for (UIQuizAnswer* a : answers_) {
      if (a->answerText->text == text) return a;
    }
    return nullptr;
  }

  QuizManager* manager_ = nullptr;
  std::array<UIQuizAnswer*, 4> answers_{};
  engine::GameObject* questionGo_ = nullptr;
  engine::Text* questionText_ = nullptr;
  engine::GameObject* overlayGo_ = nullptr;
  engine::Image* overlay_ = nullptr;
  engine::GameObject* resultGo_ = nullptr;
  engine::Button* cancel_ = nullptr;
  QuizQuestionPtr question_;
  int taps_ = 0;
  UIQuizAnswer* wrongButton_ = nullptr;
  engine::Subscription loggedIn_;
  engine::Subscription wrong_;
};

TEST_F(QuizManagerTest, OpeningHidesTheWidgetsAndShowsCancel) {
  EXPECT_FALSE(questionGo_->ActiveSelf());
  EXPECT_FALSE(resultGo_->ActiveSelf());
  for (UIQuizAnswer* a : answers_) EXPECT_FALSE(a->GetGameObject().ActiveSelf());
  EXPECT_TRUE(cancel_->GetGameObject().ActiveSelf());
}

TEST_F(QuizManagerTest, QuestionShowsItsTextAndItsFourAnswersInTheShuffledOrder) {
  QuizController::OnQuizStateChanged.Raise(State::NextQuestion, question_);
  EXPECT_TRUE(questionGo_->ActiveSelf());
  EXPECT_EQ(questionText_->text, "Which planet is red?");
  std::set<std::string> shown;
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_TRUE(answers_[i]->GetGameObject().ActiveSelf());
    // Button i shows the answer at index i of the reordered array, which a report names.
    EXPECT_EQ(answers_[i]->answerText->text, question_->QuizAnswers[i].AnswerText);
    EXPECT_EQ(answers_[i]->QuestionAnswer.AnswerId, question_->QuizAnswers[i].AnswerId);
    EXPECT_EQ(answers_[i]->backgroundImage->color, answers_[i]->buttonNormalColor);
    shown.insert(answers_[i]->answerText->text);
  }
  EXPECT_EQ(shown, (std::set<std::string>{"Mars", "Venus", "Jupiter", "Saturn"}));
}

TEST_F(QuizManagerTest, ShuffleChangesTheOrderAcrossQuestions) {
  bool moved = false;
  for (int round = 0; round < 20 && !moved; ++round) {
    QuizController::OnQuizStateChanged.Raise(State::NextQuestion, question_);
    moved = answers_[0]->QuestionAnswer.AnswerId != 0 || answers_[1]->QuestionAnswer.AnswerId != 1;
  }
  EXPECT_TRUE(moved);
}

TEST_F(QuizManagerTest, TapSelectsAndLocksThenTheVerdictColoursASecondLater) {
  QuizController::OnQuizStateChanged.Raise(State::NextQuestion, question_);
  UIQuizAnswer* venus = ButtonWith("Venus");
  ASSERT_NE(venus, nullptr);
  EXPECT_TRUE(venus->answerButton->Tap());
  EXPECT_EQ(venus->backgroundImage->color, venus->buttonSelectedColor);
  EXPECT_EQ(taps_, 1);
  EXPECT_EQ(manager_->currentSelectedQuizAnswer, venus);
  ButtonWith("Mars")->answerButton->Tap();
  EXPECT_EQ(taps_, 1) << "the buttons are locked after the first tap";

  question_->IsAnswerCorrect(venus->QuestionAnswer);  // the round records the verdict
  QuizController::OnQuizStateChanged.Raise(State::ValidateAnswer, question_);
  Eng().Advance(0.9);
  EXPECT_EQ(venus->backgroundImage->color, venus->buttonSelectedColor);
  EXPECT_EQ(wrongButton_, nullptr);
  Eng().Advance(0.2);
  EXPECT_EQ(venus->backgroundImage->color, venus->buttonWrongAnswerColor);
  EXPECT_EQ(wrongButton_, venus);
  EXPECT_TRUE(overlayGo_->ActiveSelf());
  EXPECT_EQ(overlay_->color, QuizManager::kWrongOverlayColor);
}

TEST_F(QuizManagerTest, RightAnswerTurnsGreenWithTheRightOverlay) {
  QuizController::OnQuizStateChanged.Raise(State::NextQuestion, question_);
  UIQuizAnswer* mars = ButtonWith("Mars");
  mars->answerButton->Tap();
  question_->IsAnswerCorrect(mars->QuestionAnswer);
  QuizController::OnQuizStateChanged.Raise(State::ValidateAnswer, question_);
  Eng().Advance(1.1);
  EXPECT_EQ(mars->backgroundImage->color, mars->buttonCorrectAnswerColor);
  EXPECT_EQ(overlay_->color, QuizManager::kCorrectOverlayColor);
}

TEST_F(QuizManagerTest, FinishShowsTheResultPanelAndHidesTheQuestionAndCancel) {
  QuizController::OnQuizStateChanged.Raise(State::NextQuestion, question_);
  QuizController::OnQuizStateChanged.Raise(State::Finish, question_);
  EXPECT_TRUE(resultGo_->ActiveSelf());
  EXPECT_FALSE(questionGo_->ActiveSelf());
  EXPECT_FALSE(cancel_->GetGameObject().ActiveSelf());
  for (UIQuizAnswer* a : answers_) EXPECT_FALSE(a->GetGameObject().ActiveSelf());
}

TEST_F(QuizManagerTest, ResultAnswerTextNamesOneQuestionInTheSingularAndOtherAmountsInThePlural) {
  engine::Application::SetDataPath(VELMORA_DATA_DIR);
  platform::Localization::SetLanguage("en");
  struct Case {
    int amount;
    std::string expected;
  };
  const Case cases[] = {{0, "0 Questions correct"}, {1, "1 Question correct"}, {7, "7 Questions correct"}};
  for (const Case& c : cases) {
    EXPECT_EQ(QuizManager::GetAnswerString(c.amount, "Quiz.Result.Answers.Correct"), c.expected);
  }
}

}  // namespace
