// The lifetime statistics fed by real quiz rounds: starts, answers, finishes, play time and the
// per-category counts of category rounds, and the finished-quiz milestone.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "platform/AttributionService.h"
#include "server/AdjustIoController.h"
#include "tests/quiz/QuizRoundTestApp.h"

namespace {

using namespace quiz_test;
using com::ondrel::Velmora::Scripts::AdjustIoController;

constexpr const char* kFinishPath = "/api/quiz/finishes";

class PlayerStatsQuizFeedTest : public QuizRoundTest {
 protected:
  static long TrackedCount(AdjustIoController::AttributionEvent event) {
    const auto& events = platform::AttributionService::TrackedEvents();
    return std::count(events.begin(), events.end(), AdjustIoController::EventToken(event));
  }
};

TEST_F(PlayerStatsQuizFeedTest,
       Rounds_CountStartsAnswersFinishesWholeSecondsAndCategoryRoundsOnly) {
  Answer(kFinishPath, 200, QuizAnswer(0, true, 20));
  screen_->answerPlan = {true, false, true};
  quiz_->LoadQuiz(QuizType::Category, Category("gamma"));
  Play(8);
  AdvanceAppClock(59.9);
  Play(60);
  ASSERT_EQ(states_.back(), QuizState::Finish);
  EXPECT_EQ(stats_->QuizStartedCount(), 1);
  EXPECT_EQ(stats_->QuizFinishedCount(), 1);
  EXPECT_EQ(stats_->QuestionCountCorrect(), 2);
  EXPECT_EQ(stats_->QuestionCountWrong(), 1);
  EXPECT_EQ(stats_->QuestionsCount(), 3);
  EXPECT_EQ(stats_->TotalSecondsPlayed(), 59u) << "the fraction of a second is dropped";
  const PlayerStats::CountDictionary gammaOnce{{"gamma", 1}};
  const PlayerStats::CountDictionary gammaThrice{{"gamma", 3}};
  EXPECT_EQ(stats_->GetCategoryStartedDict(), gammaOnce);
  EXPECT_EQ(stats_->GetCategoryQuestionPlayedDict(), gammaThrice);

  // A category of the day counts as a quiz, but not for its category.
  screen_->answerPlan = {};
  quiz_->LoadQuiz(QuizType::CategoryOfTheDay, Category("beta"));
  Play(90);
  ASSERT_EQ(states_.back(), QuizState::Finish);
  EXPECT_EQ(stats_->QuizStartedCount(), 2);
  EXPECT_EQ(stats_->QuizFinishedCount(), 2);
  EXPECT_GT(stats_->QuestionCountCorrect(), 2);
  EXPECT_EQ(stats_->GetCategoryStartedDict(), gammaOnce);
  EXPECT_EQ(stats_->GetCategoryQuestionPlayedDict(), gammaThrice);
}

TEST_F(PlayerStatsQuizFeedTest, ReturningPlayer_PlayTimeTheCounterCannotHoldAddsNothing) {
  Answer(kFinishPath, 200, QuizAnswer(0, true, 20));
  const uint32_t nearlyFull = std::numeric_limits<uint32_t>::max() - 10;
  stats_->SetTotalSecondsPlayed(nearlyFull);
  quiz_->LoadQuiz(QuizType::Category, Category("gamma"));
  Play(8);
  AdvanceAppClock(59.9);
  Play(60);
  ASSERT_EQ(states_.back(), QuizState::Finish);
  EXPECT_EQ(stats_->QuizFinishedCount(), 1);
  EXPECT_EQ(stats_->TotalSecondsPlayed(), nearlyFull) << "the counter neither wraps nor overflows";
}

TEST_F(PlayerStatsQuizFeedTest,
       ReturningPlayer_TenthAndHundredthFinishedQuizSendTheirMilestoneOnce) {
  using Event = AdjustIoController::AttributionEvent;
  const struct {
    int milestone;
    Event event;
    Event other;
  } cases[] = {{10, Event::TenQuizzesFinished, Event::HundredQuizzesFinished},
               {100, Event::HundredQuizzesFinished, Event::TenQuizzesFinished}};
  Answer(kFinishPath, 200, QuizAnswer(0, true, 20));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.milestone);
    platform::AttributionService::Reset();
    stats_->SetQuizFinishedCount(c.milestone - 2);
    PlayCategoryRound("gamma", {});
    EXPECT_EQ(TrackedCount(c.event), 0);
    PlayCategoryRound("alpha", {});
    EXPECT_EQ(stats_->QuizFinishedCount(), c.milestone);
    EXPECT_EQ(TrackedCount(c.event), 1);
    PlayCategoryRound("gamma", {});
    EXPECT_EQ(stats_->QuizFinishedCount(), c.milestone + 1);
    EXPECT_EQ(TrackedCount(c.event), 1);
    EXPECT_EQ(TrackedCount(c.other), 0);
  }
}

}  // namespace
