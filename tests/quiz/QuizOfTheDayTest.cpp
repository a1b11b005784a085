// The quiz of the day: ten single-question reads drawn across the catalogue, the round built when
// they have all arrived, each question named by its category and id, played questions recorded
// in their own categories and the finish reported as a quiz of the day.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/quiz/QuizRoundTestApp.h"

namespace {

using namespace quiz_test;
namespace UI = com::ondrel::Velmora::UI;  // not the OpenSSL type of that name
using Pair = std::pair<std::string, int>;

class QuizOfTheDayTest : public QuizRoundTest {
 protected:
  std::vector<ContentCategory> Categories() const override {
    return {{"alpha", 4},        {"beta", 12},    {"gamma", 3},
            {"influencer_x", 3}, {"season_y", 3}, {"zero", 0, 0}};
  }

  void SetUp() override {
    QuizRoundTest::SetUp();
    events_ += QuizController::OnQuizStateChanged.Subscribe(
        [this](QuizState state, const Quiz::QuizQuestionPtr& question) {
          if (state == QuizState::NextQuestion)
            asked_.emplace_back(question->CategoryId, question->QuestionId);
        });
  }

  // The player answers the quiz-of-the-day prompt.
  void AcceptPrompt() {
    UI::UIFeedbackScreen::OnFeedbackScreenCallToAction.Raise(
        feedback_->GetFeedbackScreenData(FeedbackScreenType::QuizOfTheDay));
  }

  std::vector<Pair> Planned() const {
    std::vector<Pair> planned;
    for (const auto& entry : quiz_->QuizOfTheDayQuestions())
      planned.emplace_back(entry.CategoryId, entry.QuestionId);
    return planned;
  }

  std::vector<Pair> asked_;
};

TEST_F(QuizOfTheDayTest, Draw_TakesTenDistinctQuestionsOutsideCampaignCategoriesAndAsksEveryOne) {
  quiz_->HandleOnQuizCategoryItemSelect(Category("gamma"));
  Answer("/api/quiz/finishes", 200, QuizAnswer(0, true, 40, 0, "QuizOfTheDay"));
  AcceptPrompt();

  const std::vector<Pair> planned = Planned();
  ASSERT_EQ(planned.size(), 10u);
  const std::set<Pair> distinct(planned.begin(), planned.end());
  EXPECT_EQ(distinct.size(), 10u);
  const std::map<std::string, int> counts = {{"alpha", 4}, {"beta", 12}, {"gamma", 3}};
  for (const auto& [category, id] : planned) {
    ASSERT_TRUE(counts.count(category)) << category;
    EXPECT_GE(id, 0);
    EXPECT_LT(id, counts.at(category));
  }
  EXPECT_EQ(quiz_->QuizOfTheDayQuestions()[0].FirebasePath,
            "en/questions/" + planned[0].first + "/" + std::to_string(planned[0].second));

  Play(70);
  ASSERT_EQ(states_.back(), QuizState::Finish);
  // Alpha and gamma give all their ids, so ids repeat across categories: each is asked once.
  EXPECT_EQ(std::set<Pair>(asked_.begin(), asked_.end()), distinct);
  EXPECT_EQ(asked_.size(), 10u);
  EXPECT_EQ(quiz_->GetQuizQuestionCount(), 10);

  // Played questions count in their own categories.
  for (const auto& [category, unused] : counts) {
    const std::vector<int>* played = catalogue_->GetPlayedQuestionIds(category);
    std::set<int> expected;
    for (const auto& [c, id] : planned) {
      if (c == category) expected.insert(id);
    }
    ASSERT_EQ(played != nullptr, !expected.empty()) << category;
    if (played) {
      EXPECT_EQ(std::set<int>(played->begin(), played->end()), expected) << category;
    }
  }

  const auto finishes = RequestsTo("/api/quiz/finishes");
  ASSERT_EQ(finishes.size(), 1u);
  EXPECT_EQ(
      finishes[0].body,
      "category=gamma&correct_question_count=10&total_question_count=10&quiz_type=QuizOfTheDay");
  EXPECT_EQ(quiz_->lastPlayedQuizOfTheDayUTC, TimeController::CurrentServerUTCTime());
  EXPECT_FALSE(quiz_->IsQuizTypeAvailable(QuizType::QuizOfTheDay));
  ASSERT_EQ(quiz_->GetNumberOfPendingNotifications(), 1);
  EXPECT_EQ(quiz_->PendingNotifications()[0].Source, RewardSource::QuizOfTheDay);

  // Leaving a quiz of the day touches neither the last-played list nor a cooldown.
  const auto lastPlayedBefore = catalogue_->GetListOfLastPlayedQuizCategories();
  quiz_->LeaveQuiz(false);
  EXPECT_EQ(catalogue_->GetListOfLastPlayedQuizCategories(), lastPlayedBefore);
  EXPECT_FALSE(Category("gamma")->IsInCooldown());
}

// The content's right answers read "right <n>": a normal run logs none of them, whichever
// round reads the questions; a debug build may log the quiz of the day's replies whole.
TEST_F(QuizOfTheDayTest, NormalRun_LogsNoRightAnswer) {
  const std::regex rightAnswer(R"(right \d)");
  auto logged = [&] {
    return std::count_if(engine::Log::Captured().begin(), engine::Log::Captured().end(),
                         [&](const engine::LogLine& line) { return std::regex_search(line.text, rightAnswer); });
  };
  for (const bool debug : {false, true}) {
    SCOPED_TRACE(debug ? "debug build" : "normal run");
    engine::Application::SetDebugBuild(debug);
    engine::Log::ClearCaptured();
    EnergyCurrency().Add(3);
    Answer("/api/quiz/finishes", 200, QuizAnswer(2, true, 30));
    PlayCategoryRound("beta", {true, false, true});
    ASSERT_EQ(states_.back(), QuizState::Finish);
    EXPECT_EQ(logged(), 0) << "a category round";
    quiz_->LeaveQuiz(false);

    Answer("/api/quiz/finishes", 200, QuizAnswer(0, true, 40, 0, "QuizOfTheDay"));
    AcceptPrompt();
    Play(70);
    ASSERT_EQ(states_.back(), QuizState::Finish);
    if (debug)
      EXPECT_GT(logged(), 0) << "the quiz of the day's replies";
    else
      EXPECT_EQ(logged(), 0) << "the quiz of the day";
    quiz_->LeaveQuiz(false);
  }
}

TEST_F(QuizOfTheDayTest, Round_IsBuiltOnlyOnceEveryPlannedQuestionArrived) {
  AcceptPrompt();
  ASSERT_EQ(states_, std::vector<QuizState>{QuizState::Load});
  // The round keeps the planned order: the quiz of the day is not shuffled.
  Pump();
  ASSERT_EQ(states_.size(), 3u);
  EXPECT_EQ(states_[1], QuizState::Init);
  std::vector<Pair> stored;
  for (const auto& q : quiz_->CurrentQuizData()->QuizQuestions)
    stored.emplace_back(q->CategoryId, q->QuestionId);
  EXPECT_EQ(stored, Planned());
}

TEST_F(QuizOfTheDayTest, LostSingleQuestion_ShortensTheRoundInsteadOfHoldingItInLoad) {
  AcceptPrompt();
  const Pair lost = Planned().front();
  Scripts::FirebaseController::OnDataFetchedFailed.Raise(
      Scripts::FirebaseController::CallbackType::SingleQuizQuestion);
  Pump();  // the failed read's own answer comes too and is not taken
  ASSERT_EQ(quiz_->CurrentQuizState(), QuizState::Countdown);
  EXPECT_EQ(quiz_->GetQuizQuestionCount(), 9);
  for (const auto& q : quiz_->CurrentQuizData()->QuizQuestions)
    EXPECT_NE(Pair(q->CategoryId, q->QuestionId), lost);
}

TEST_F(QuizOfTheDayTest, SecondPromptLoadInTheSameFrame_IsRefusedSoOneTapLoadsOnce) {
  // The prompt's call-to-action reaches this round and the special-quiz prompt in the same frame.
  AcceptPrompt();
  const std::vector<Pair> second = Planned();
  quiz_->LoadQuiz(QuizType::QuizOfTheDay, quiz_->GetCurrentQuizCategoryData());
  EXPECT_EQ(Planned(), second) << "the first load of the frame stands";
  EXPECT_EQ(engine::Log::Count("LoadQuiz"), 1u);
  Pump();
  int inits = 0;
  for (QuizState s : states_) inits += s == QuizState::Init ? 1 : 0;
  EXPECT_EQ(inits, 1);
  std::vector<Pair> stored;
  for (const auto& q : quiz_->CurrentQuizData()->QuizQuestions)
    stored.emplace_back(q->CategoryId, q->QuestionId);
  EXPECT_EQ(stored, second);
}

class SmallQuizOfTheDayTest : public QuizOfTheDayTest {
 protected:
  std::vector<ContentCategory> Categories() const override {
    return {{"gamma", 3}, {"zero", 0, 0}, {"influencer_x", 5}};
  }
};

TEST_F(SmallQuizOfTheDayTest, FewQuestions_GiveAShorterRoundThatEndsAfterItsLastQuestion) {
  Answer("/api/quiz/finishes", 200, QuizAnswer(0, true, 6, 0, "QuizOfTheDay"));
  AcceptPrompt();
  std::set<int> ids;
  for (const auto& [category, id] : Planned()) {
    EXPECT_EQ(category, "gamma");
    ids.insert(id);
  }
  EXPECT_EQ(ids, (std::set<int>{0, 1, 2}));
  Play(30);
  ASSERT_EQ(states_.back(), QuizState::Finish);
  EXPECT_EQ(asked_.size(), 3u);
  // Without a selected category the round takes its first question's, with the entry count.
  EXPECT_EQ(quiz_->GetCurrentQuizCategoryData()->ID, "gamma");
  EXPECT_EQ(quiz_->GetCurrentQuizCategoryData()->QuestionCount, 3);
  EXPECT_EQ(
      RequestsTo("/api/quiz/finishes").at(0).body,
      "category=gamma&correct_question_count=3&total_question_count=3&quiz_type=QuizOfTheDay");
}

class NoQuestionsQuizOfTheDayTest : public QuizOfTheDayTest {
 protected:
  std::vector<ContentCategory> Categories() const override {
    return {{"zero", 0, 0}, {"season_y", 3}};
  }
};

TEST_F(NoQuestionsQuizOfTheDayTest, NothingToDraw_EndsTheLoadWithAMessage) {
  AcceptPrompt();
  EXPECT_TRUE(Planned().empty());
  EXPECT_TRUE(states_.empty());
  ASSERT_FALSE(dialogs_.empty());
  EXPECT_EQ(dialogs_.back(), FeedbackScreenType::ServerError);
}

}  // namespace
