// Played questions and cooldowns while the app clock still counts up from the unset date, and
// the order in which a judged answer is announced and shown.
#include <gtest/gtest.h>

#include "core/TimeController.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "quiz/QuizCategoryController.h"
#include "quiz/QuizCategoryData.h"
#include "quiz/UIQuizAnswer.h"
#include "tests/support/TestApp.h"

namespace {

using namespace com::ondrel::Velmora;
using QuizCategory::QuizCategoryController;
using QuizCategory::QuizCategoryData;

class UnsetClockTest : public testing_support::EngineTest {};

// The clock has three stages here: yesterday's stamp with question 1, an unset clock that is
// already counting, and a known time on the next day. Plays and cooldowns must wait for the third
// before they touch dates.
TEST_F(UnsetClockTest, PlayedQuestionNeitherStampsNorResetsTheDayAndNoCooldownStarts) {
  auto& catalogue = SceneRef().CreateGameObject("Catalogue").AddComponent<QuizCategoryController>();
  const platform::DateTime yesterday(2026, 3, 1, 0, 0, 0);
  catalogue.CategoryQuestionsStateDateUtc = yesterday;
  catalogue.SetCategoryQuestionIdPlayed("history", 1);
  // A few seconds after the unset date: the clock runs, but no time is known.
  TimeController::CurrentUTCTimeLegacy = TimeController::NullDateTime.AddSeconds(5);
  // Five seconds past NullDateTime must still count as unset, so comparing with that exact value
  // would not be enough.
  ASSERT_FALSE(TimeController::IsClockSet());
  catalogue.SetCategoryQuestionIdPlayed("history", 2);
  EXPECT_EQ(catalogue.CategoryQuestionsStateDateUtc, yesterday) << "the day is neither stamped nor reset";
  // Questions 1 and 2 are both counted: the play is recorded although the day is left alone.
  EXPECT_EQ(catalogue.GetNumberOfCategoryQuestionsPlayed("history"), 2);

  QuizCategoryData category;
  category.ID = "history";
  category.CurrentState = QuizCategoryData::State::Unlocked;
  category.StartCooldown();
  EXPECT_EQ(category.CurrentState, QuizCategoryData::State::Unlocked);
  // The refused start leaves no trace, neither in the state nor in the start time.
  EXPECT_EQ(category.CooldownStartUtc, TimeController::NullDateTime);

  TimeController::CurrentUTCTimeLegacy = platform::DateTime(2026, 3, 2, 9, 0, 0);
  category.StartCooldown();
  EXPECT_EQ(category.CurrentState, QuizCategoryData::State::Cooldown) << "with a known time it starts";
  catalogue.SetCategoryQuestionIdPlayed("history", 3);
  // The stored day is 1 March and the clock now reads 2 March, so questions 1 and 2 are cleared
  // before 3 is added, leaving one.
  EXPECT_EQ(catalogue.GetNumberOfCategoryQuestionsPlayed("history"), 1) << "a new day resets the list";
}

TEST_F(UnsetClockTest, AnswerResult_IsAnnouncedBeforeTheButtonShowsItsColour) {
  auto& object = SceneRef().CreateGameObject("Answer");
  auto& answer = object.AddComponent<Quiz::UIQuizAnswer>();
  answer.backgroundImage = &object.AddComponent<engine::Image>();
  for (bool right : {true, false}) {
    // Back to white on each pass, or the second would begin with the colour that the first result
    // left.
    answer.backgroundImage->color = engine::Color::White();
    engine::Color seen{};
    // The handler copies the colour at the moment of the announcement. White in that copy, with
    // the result colour present after SetResult returns, proves the order.
    auto onRight = Quiz::UIQuizAnswer::OnAnswerCorrect.Subscribe([&](Quiz::UIQuizAnswer* a) { seen = a->backgroundImage->color; });
    auto onWrong = Quiz::UIQuizAnswer::OnAnswerWrong.Subscribe([&](Quiz::UIQuizAnswer* a) { seen = a->backgroundImage->color; });
    answer.SetResult(right);
    EXPECT_EQ(seen.r, engine::Color::White().r) << right;
    EXPECT_EQ(seen.g, engine::Color::White().g) << right;
    EXPECT_EQ(answer.backgroundImage->color.g,
              (right ? answer.buttonCorrectAnswerColor : answer.buttonWrongAnswerColor).g);
  }
}

}  // namespace
