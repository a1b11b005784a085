// The quiz side's save-game records: special-quiz finish dates, the tutorial step and the
// category records, and the catalogue's lookups.
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "platform/CloudWorker.h"
#include "platform/Json.h"
#include "platform/PlayerPrefs.h"
#include "quiz/QuizCategoryController.h"
#include "quiz/QuizController.h"
#include "quiz/TutorialController.h"
#include "tests/core/SaveGameTestApp.h"

namespace {

using namespace com::ondrel::Velmora;
using QuizCategory::QuizCategoryController;
using QuizCategory::QuizCategoryData;
using Tutorial::TutorialController;
using Step = TutorialController::TutorialStep;
using platform::DateTime;
using platform::PlayerPrefs;

class SavedQuizStateTest : public savegame_test::SaveGameTestApp {
 protected:
  // Creates a new object named Quiz for each call and returns its component by reference; the
  // scene owns it. T cannot be deduced, so callers name it.
  template <typename T>
  T& Add() {
    return scene_->CreateGameObject("Quiz").AddComponent<T>();
  }
};

TEST_F(SavedQuizStateTest, LastPlayed_UnsetDatesStayUnsetAndMinusOneIsSkipped) {
  auto& quiz = Add<Quiz::QuizController>();
  quiz.lastPlayedQuizOfTheDayUTC = DateTime(2026, 3, 2, 10, 0, 0);
  quiz.SaveValues();
  // Dates are stored as Unix seconds. The set date becomes 1772445600, and an unset DateTime() is
  // written as its own value, -62135596800, instead of being left out.
  EXPECT_EQ(
      PlayerPrefs::GetString("LastPlayed"),
      R"({"LastPlayedQuizOfTheDayUTC":1772445600,"LastPlayedCategoryOfTheDayUTC":-62135596800})");
  quiz.LoadValues();
  EXPECT_EQ(quiz.lastPlayedQuizOfTheDayUTC, DateTime(2026, 3, 2, 10, 0, 0));
  EXPECT_EQ(quiz.lastPlayedCategoryOfTheDayUTC, DateTime());
  // This record covers both gaps at once: -1 stands for no date, and the category date is missing
  // altogether.
  PlayerPrefs::SetString("LastPlayed", R"({"LastPlayedQuizOfTheDayUTC":-1})");
  quiz.LoadValues();
  EXPECT_EQ(quiz.lastPlayedQuizOfTheDayUTC, DateTime()) << "load starts from unset dates";
}

TEST_F(SavedQuizStateTest, TutorialStep_LoadsTheStoredStep) {
  // With no key the tutorial starts at its first step. A stored 26 lies past the last step, 3, and
  // loads as Finish.
  struct Case {
    bool stored;
    int value;
    Step step;
    bool inTutorial;
  } cases[] = {
      {false, 0, Step::AboutCategories, true},
      {true, 1, Step::ChooseCategories, true},
      {true, 3, Step::Finish, false},
      {true, 26, Step::Finish, false},
  };
  auto& tutorial = Add<TutorialController>();
  for (const auto& c : cases) {
    if (c.stored)
      PlayerPrefs::SetInt("TutorialStep", c.value);
    else
      PlayerPrefs::DeleteKey("TutorialStep");
    // A first start is recognised by the missing key, so this is checked against the prefs before
    // the step is loaded.
    EXPECT_EQ(TutorialController::IsFirstAppStart(), !c.stored);
    tutorial.LoadValues();
    EXPECT_EQ(tutorial.CurrentTutorialStep(), c.step) << c.value;
    EXPECT_EQ(TutorialController::IsInTutorial(), c.inTutorial) << c.value;
  }
}

TEST_F(SavedQuizStateTest, TutorialStep_ChangesAreLoggedAndAnnouncedAndPastTheEndRefused) {
  auto& tutorial = Add<TutorialController>();
  std::vector<Step> seen;
  auto sub = TutorialController::OnCurrentTutorialStepChanged.Subscribe(
      [&](Step s) { seen.push_back(s); });
  // A fresh controller is already at this step, so setting it again announces nothing; that is why
  // the list below begins with ChooseCategories.
  tutorial.SetCurrentTutorialStep(Step::AboutCategories);
  tutorial.SetCurrentTutorialStep(Step::ChooseCategories);
  EXPECT_TRUE(engine::Log::Contains("TutorialStep 'AboutCategories' -> 'ChooseCategories'"));
  // Jumps straight to Finish, and listeners hear one change, not one for each step passed over.
  tutorial.SkipTutorial();
  // 4 is one past Finish. The call is refused with a log line, raises no event and leaves the step
  // at 3, as the save below confirms.
  tutorial.SetCurrentTutorialStep(static_cast<Step>(4));
  EXPECT_TRUE(
      engine::Log::Contains("Unable to increment CurrentTutorialStep post TutorialStepEnd of 3"));
  EXPECT_EQ(seen, (std::vector<Step>{Step::ChooseCategories, Step::Finish}));
  tutorial.SaveValues();
  EXPECT_EQ(PlayerPrefs::GetInt("TutorialStep"), 3);
}

TEST_F(SavedQuizStateTest, CategoryRecords_SaveInOrderAndApplyOnlyPresentFieldsOncePerRun) {
  auto& catalogue = Add<QuizCategoryController>();
  auto sports = std::make_shared<QuizCategoryData>();
  sports->ID = "sports";
  sports->CurrentState = QuizCategoryData::State::Unlocked;
  catalogue.AddQuizCategory(sports);
  catalogue.SaveValues();
  // The exact string pins the field order, the unset dates written out as numbers, and Unlocked
  // stored as 2.
  EXPECT_EQ(
      PlayerPrefs::GetString("QuizCategoryData_sports"),
      R"({"ID":"sports","CooldownStartUtc":-62135596800,"CooldownStartLocal":-62135596800,"State":2})");

  int changed = 0;
  auto sub =
      QuizCategoryData::OnQuizCategoryDataChanged.Subscribe([&](QuizCategoryData&) { ++changed; });
  // This record leaves out the local cooldown and has -1 as its state, so the UTC cooldown is the
  // one value to apply.
  PlayerPrefs::SetString("QuizCategoryData_sports",
                         R"({"ID":"sports","CooldownStartUtc":1772445600,"State":-1})");
  catalogue.LoadValues();
  EXPECT_EQ(sports->CooldownStartUtc, DateTime(2026, 3, 2, 10, 0, 0));
  EXPECT_EQ(sports->CurrentState, QuizCategoryData::State::Unlocked) << "-1 leaves the state";
  // One applied record raises one change event, however many of its fields were present.
  EXPECT_EQ(changed, 1);
  // State 0 differs from Unlocked, so applying the record a second time would show. The earlier
  // load has used up this category's turn; saving before it did not.
  PlayerPrefs::SetString("QuizCategoryData_sports", R"({"State":0})");
  catalogue.LoadValues();
  EXPECT_EQ(sports->CurrentState, QuizCategoryData::State::Unlocked) << "applied once per run";
}

TEST_F(SavedQuizStateTest, CategoryLookup) {
  auto& catalogue = Add<QuizCategoryController>();
  auto history = std::make_shared<QuizCategoryData>();
  history->ID = "history";
  catalogue.AddQuizCategory(history);
  EXPECT_EQ(catalogue.GetQuizCategoryById("history"), history);
  EXPECT_EQ(catalogue.GetQuizCategoryById("nope"), nullptr);
  EXPECT_TRUE(engine::Log::Contains("Quiz category is not valid: nope"));
  EXPECT_EQ(catalogue.GetQuizCategoryById(""), nullptr);
  EXPECT_TRUE(engine::Log::Contains("Unable to get QuizCategoryData for null or empty ID!"));
  // An id of this kind needs no registration: the lookup makes up an unlocked, free category with
  // three questions.
  auto first = catalogue.GetQuizCategoryById("my_tutorial_x");
  auto second = catalogue.GetQuizCategoryById("my_tutorial_x");
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second) << "a fresh pseudo-category each time";
  EXPECT_EQ(first->QuestionCount, 3);
  EXPECT_EQ(first->Price, 0);
  EXPECT_EQ(first->CurrentState, QuizCategoryData::State::Unlocked);
  // Being found by the lookup is not the same as being valid: validity covers categories added to
  // the catalogue, and the made-up one is never added.
  EXPECT_FALSE(catalogue.IsQuizCategoryValid("my_tutorial_x"));
  EXPECT_TRUE(catalogue.IsQuizCategoryValid("history"));
}

TEST_F(SavedQuizStateTest, LoadQuizCategories_AnswersOnALaterFrame) {
  engine::Application::SetDataPath(VELMORA_DATA_DIR);  // the shipped quiz content
  auto& catalogue = Add<QuizCategoryController>();
  int loaded = 0;
  // Subscribed before the load starts, so an answer given too early would be counted as well.
  auto sub = QuizCategoryController::OnQuizCategoriesLoaded.Subscribe([&] { ++loaded; });
  catalogue.LoadQuizCategories();
  // Still zero right after the call: the load must not answer its caller synchronously.
  EXPECT_EQ(loaded, 0);
  // The database answers on its own thread; the answer reaches the catalogue with a frame.
  platform::CloudWorker::WaitForIdle();
  // Waiting for the worker alone is not enough; the frames deliver its finished answer to the main
  // thread.
  engine_->StepFrames(2);
  EXPECT_EQ(loaded, 1);
}

}  // namespace
