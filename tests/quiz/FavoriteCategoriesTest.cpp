// The favourite categories panel: the most played categories first, categories this app does not
// list left out, the started count 0 when none was counted, and a play button that follows the
// category's cooldown and starts the usual prompt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Helpers.h"
#include "core/PlayerStats.h"
#include "core/TimeController.h"
#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "platform/PlayerPrefs.h"
#include "quiz/QuizCategoryController.h"
#include "quiz/QuizController.h"
#include "quiz/UIFavoriteCategoriesManager.h"
#include "quiz/UIFavoriteCategoryEntry.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestApp.h"
#include "ui/SpriteAtlasController.h"
#include "ui/UIFeedbackController.h"

namespace {

using namespace com::ondrel::Velmora;
using namespace com::ondrel::Velmora::QuizCategory;
using State = QuizCategoryData::State;
using FT = UI::FeedbackScreenType;

// Runs the real stats, catalogue and panel components together in one scene, without stepping a
// frame between actions. Play counts go into PlayerStats first, then ShowPanel builds a panel and
// activates it, and the rows are read back through Shown. The order matters: the checks read the
// rows right after activation, so stats and cooldowns must be in place before the panel is shown.
// The services are shared by everything within one test, so a test that shows several panels has
// to reset the counts and retire the old panel itself.
class FavoriteCategoriesTest : public testing_support::EngineTest {
 protected:
  FavoriteCategoriesTest() {
    engine::Application::SetPersistentDataPath(temp_.Path().string());
    engine::Application::SetDataPath(VELMORA_DATA_DIR);
    Eng().SetFrameSeconds(0.1);
    TimeController::CurrentUTCTimeLegacy =
        platform::DateTime(2026, 3, 2, 10, 0, 0, platform::DateTimeKind::Utc);
    auto& services = SceneRef().CreateGameObject("Services");
    services.AddComponent<SpriteAtlasController>();
    registry_ = &services.AddComponent<UI::UIFeedbackController>();
    stats_ = &services.AddComponent<PlayerStats>();
    catalogue_ = &services.AddComponent<QuizCategoryController>();
    quiz_ = &services.AddComponent<Quiz::QuizController>();
    // These seven ids are the whole catalogue, all unlocked. An id outside the list, such as
    // "retired" or "gone" in the cases below, can be counted by the stats but has no category to
    // show.
    for (const char* id : {"history", "science", "sports", "music", "art", "film", "food"}) {
      auto c = std::make_shared<QuizCategoryData>();
      c->ID = id;
      c->Name = std::string("Name of ") + id;
      c->CurrentState = State::Unlocked;
      catalogue_->AddQuizCategory(c);
    }
  }

  // Questions and started quizzes are counted by separate calls, so a category can have questions
  // and no started quiz.
  void Played(const std::string& id, int questions, int quizzes) {
    for (int i = 0; i < questions; ++i) stats_->LogCategoryQuestionPlayed(id);
    for (int i = 0; i < quizzes; ++i) stats_->LogCategoryStarted(id);
  }

  // The panel with its rows, filled as it is shown.
  UIFavoriteCategoriesManager& ShowPanel(int rows) {
    auto& panel = SceneRef().CreateGameObject("Favourites");
    // The panel stays inactive while its rows are created and wired, so activating it at the end
    // finds every entry and widget already in place.
    panel.SetActive(false);
    auto& manager = panel.AddComponent<UIFavoriteCategoriesManager>();
    for (int i = 0; i < rows; ++i) {
      auto& row = panel.CreateChild("Row" + std::to_string(i));
      auto& entry = row.AddComponent<UIFavoriteCategoryEntry>();
      entry.categoryImage = &row.CreateChild("Picture").AddComponent<engine::Image>();
      entry.categoryStatsTitleText = &row.CreateChild("Title").AddComponent<engine::Text>();
      entry.categoryStatsText = &row.CreateChild("Figures").AddComponent<engine::Text>();
      entry.actionButtonImage = &row.CreateChild("Play").AddComponent<engine::Image>();
      entry.actionButtonText = &row.CreateChild("PlayText").AddComponent<engine::Text>();
      manager.uiFavoriteCategoryEntries.push_back(&entry);
    }
    panel.SetActive(true);
    return manager;
  }

  // Gives one "id figures" string for each active row, in row order. Hidden rows are skipped, and
  // an active row must hold a category because its ID is read without a check.
  static std::vector<std::string> Shown(const UIFavoriteCategoriesManager& m) {
    std::vector<std::string> out;
    for (auto* e : m.uiFavoriteCategoryEntries)
      if (e->GetGameObject().ActiveSelf())
        out.push_back(e->quizCategoryData->ID + " " + e->categoryStatsText->text);
    return out;
  }

  testing_support::TempFolder temp_;
  UI::UIFeedbackController* registry_ = nullptr;
  PlayerStats* stats_ = nullptr;
  QuizCategoryController* catalogue_ = nullptr;
  Quiz::QuizController* quiz_ = nullptr;
};

TEST_F(FavoriteCategoriesTest, MostPlayedComeFirstUnknownOnesAreLeftOutAndTheRestHide) {
  struct Case {
    const char* name;
    // The division drops the remainder: 8 questions give 2 quizzes, 5 give 1, and 1 or 2 give 0.
    // No case repeats a question count, so the order of ties is not covered.
    std::vector<std::pair<std::string, int>> played;  // questions; quizzes = questions / 3
    int rows;
    std::vector<std::string> expected;
  };
  // In the last case the counts rank as science 8, art 7, film 6, sports 5, gone 4, food 3. The
  // unlisted "gone" would take the fifth row, so food moves up into it, and music and history find
  // no row left.
  const std::vector<Case> cases = {
      {"none played", {}, 3, {}},
      {"fewer than rows",
       {{"history", 6}, {"art", 9}},
       3,
       {"art 9 questions in 3 quizzes", "history 6 questions in 2 quizzes"}},
      {"unknown category moves the next one up",
       {{"retired", 30}, {"music", 3}, {"food", 12}},
       2,
       {"food 12 questions in 4 quizzes", "music 3 questions in 1 quiz"}},
      {"five rows of eight",
       {{"history", 1},
        {"science", 8},
        {"sports", 5},
        {"music", 2},
        {"art", 7},
        {"film", 6},
        {"food", 3},
        {"gone", 4}},
       5,
       {"science 8 questions in 2 quizzes", "art 7 questions in 2 quizzes",
        "film 6 questions in 2 quizzes", "sports 5 questions in 1 quiz",
        "food 3 questions in 1 quiz"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The counts would otherwise add up from one case to the next.
    stats_->ResetStats();
    for (const auto& [id, questions] : c.played) Played(id, questions, questions / 3);
    auto& panel = ShowPanel(c.rows);
    EXPECT_EQ(Shown(panel), c.expected);
    SceneRef().Find("Favourites")->SetActive(false);
    // The old panel stays in the scene, so it gives up its name; the next round's Find must meet
    // the new panel. Renaming comes last because both lines look the panel up by that name.
    SceneRef().Find("Favourites")->SetName("Gone");
  }
}

TEST_F(FavoriteCategoriesTest, CategoryWithoutAStartedCountShowsZero) {
  Played("science", 4, 0);
  EXPECT_EQ(Shown(ShowPanel(2)), std::vector<std::string>{"science 4 questions in 0 quizzes"});
}

TEST_F(FavoriteCategoriesTest, OneQuestionOrOneQuizIsNamedInTheSingular) {
  Played("science", 1, 1);
  EXPECT_EQ(Shown(ShowPanel(2)), std::vector<std::string>{"science 1 question in 1 quiz"});
}

TEST_F(FavoriteCategoriesTest, PlayButtonFollowsTheCooldownAndStartsThePromptWhenReady) {
  Played("history", 3, 1);
  auto history = catalogue_->GetQuizCategoryById("history");
  // The cooldown starts before the panel is shown, so the first fill must already show the timer.
  history->StartCooldown();
  auto& panel = ShowPanel(1);
  auto* row = panel.uiFavoriteCategoryEntries[0];
  // The expected text comes from the category's own remaining time, so the check does not depend
  // on how long a cooldown lasts.
  EXPECT_EQ(row->actionButtonText->text,
            Scripts::Helpers::GetTimerString(history->GetTimeLeftInCooldown(), true));
  EXPECT_EQ(row->actionButtonImage->color, row->cooldownColor);

  std::vector<std::string> selected;
  auto seen = UIFavoriteCategoryEntry::OnQuizCategoryItemSelected.Subscribe(
      [&](const QuizCategoryDataPtr& c) { selected.push_back(c->ID); });
  // A tap during the cooldown must have no effect: no selection event and no dialog.
  row->ActionButtonTapped();
  EXPECT_TRUE(selected.empty());
  EXPECT_EQ(registry_->CurrentFeedbackScreenType(), FT::None);

  history->StopCooldown();
  // The row is checked only after this tick, which is its cue to read the cooldown again.
  TimeController::OnTickAction.Raise();  // the app clock's next second
  EXPECT_EQ(row->actionButtonText->text, Scripts::Helpers::GetLocalizedString("Button.Play"));
  EXPECT_EQ(row->actionButtonImage->color, row->readyToPlayColor);
  row->ActionButtonTapped();
  EXPECT_EQ(selected, std::vector<std::string>{"history"});
  // Panel and quiz controller must both hold the very category object from the catalogue, since
  // comparing the pointers would fail for a copy with the same id.
  EXPECT_EQ(panel.quizCategoryData, history);
  EXPECT_EQ(quiz_->GetCurrentQuizCategoryData(), history);
  EXPECT_EQ(registry_->CurrentFeedbackScreenType(), FT::StartQuiz);
}

}  // namespace
