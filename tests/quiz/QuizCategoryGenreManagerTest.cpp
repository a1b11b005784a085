// The genre screen's list against the database stand-in: which genres take a row, the order that
// puts the genres of recently played priced categories first, and the dialogs' main button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quiz/QuizCategoryGenreManager.h"
#include "quiz/QuizController.h"
#include "quiz/SpecialQuizController.h"
#include "quiz/UIQuizCategoryGenre.h"
#include "tests/quiz/CategoryTilesTestApp.h"
#include "tests/quiz/ContentTestApp.h"
#include "ui/UIFeedbackScreen.h"

namespace {

using namespace content_test;
namespace UI = com::ondrel::Velmora::UI;  // not the OpenSSL type of that name
using QuizCategory::QuizCategoryGenreDataPtr;
using QuizCategory::QuizCategoryGenreManager;
using QuizCategory::UIQuizCategoryGenre;

// Loads genres and categories once per test. The sorting tests use a bare manager through Sorted,
// the others a screen object with rows and tiles from Screen.
class QuizCategoryGenreManagerTest : public ContentTest {
 protected:
  // "history" belongs to b, c and e, and "movies" to e alone, so each played category moves a
  // known group. "geo" is free and must not move any genre.
  std::string Content() const override {
    return R"({"en": {
      "super_categories": {
        "a": {"str_id": "a", "name": "Alpha", "categories": {"geo": true}},
        "b": {"str_id": "b", "name": "Beta", "categories": {"history": true, "geo": true}},
        "c": {"str_id": "promo", "name": "Promo", "categories": {"history": true}},
        "d": {"str_id": "d", "name": "Delta", "categories": {"gone": true}},
        "e": {"str_id": "e", "name": "Epsilon", "categories": {"movies": true, "history": true}}
      },
      "categories": {
        "geo":     {"name": "Geography", "price": 0},
        "history": {"name": "History", "price": 300},
        "movies":  {"name": "Movies", "price": 400}
      }
    }})";
  }

  void SetUp() override {
    ContentTest::SetUp();
    // The genres are requested and pumped first, then the catalogue is loaded, so a screen enabled
    // later finds both.
    genres_->LoadQuizCategoryGenres();
    Pump();
    LoadCatalogue();
    for (const char* id : {"geo", "history", "movies"})
      Category(id)->CurrentState = State::Unlocked;
  }

  // A disabled screen with the given number of rows; enabling it fills them.
  QuizCategoryGenreManager& Screen(int rows) {
    auto& screen = SceneRef().CreateGameObject("GenreScreen");
    // Switched off before the manager is added, because rows and filter have to be in place when
    // the manager is enabled and fills them.
    screen.SetActive(false);
    auto& manager = screen.AddComponent<QuizCategoryGenreManager>();
    // The filter matches the genre's string id "promo", not its database key "c".
    manager.superCategoriesToFilter = {"promo"};
    for (int i = 0; i < rows; ++i) {
      auto& rowObject = screen.CreateChild("Row" + std::to_string(i));
      auto& row = rowObject.AddComponent<UIQuizCategoryGenre>();
      row.titleText = &rowObject.CreateChild("Title").AddComponent<engine::Text>();
      for (int t = 0; t < 2; ++t)
        row.quizCategoryItems.push_back(
            &category_tiles_test::AddTile(rowObject, "Tile" + std::to_string(t)));
      manager.quizCategoryGenres.push_back(&row);
    }
    return manager;
  }
  // The manager here is on no game object: sorting needs only the genres passed in and the
  // catalogue's last-played list.
  std::vector<std::string> Sorted() const {
    QuizCategoryGenreManager manager;
    std::vector<std::string> ids;
    for (const auto& genre :
         manager.SortGenresByLastPlayedGenres(genres_->GetAllQuizCategoryGenres()))
      ids.push_back(genre->ID);
    return ids;
  }
  // Each update moves its category to the front, so the last id passed ends up as the most recent.
  void PlayedLast(std::vector<std::string> idsMostRecentLast) {
    for (const auto& id : idsMostRecentLast)
      catalogue_->UpdateListOfLastPlayedQuizCategories(Category(id));
  }
};

TEST_F(QuizCategoryGenreManagerTest, Order_GenresOfRecentPricedCategoriesLeadFreeOnesNeverMove) {
  PlayedLast({"history", "geo"});  // geo (free) is the most recent, history (priced) before it
  // history is in b, c and e: they lead in catalogue order; a keeps its place behind them.
  EXPECT_EQ(Sorted(), (std::vector<std::string>{"b", "c", "e", "a", "d"}));

  // The list is now movies, geo, history. Movies brings e to the front, geo is free and skipped,
  // and history adds b and c; e is already placed and is not repeated.
  PlayedLast({"movies"});
  EXPECT_EQ(Sorted(), (std::vector<std::string>{"e", "b", "c", "a", "d"}));
}

TEST_F(QuizCategoryGenreManagerTest,
       Order_WithoutPlayedCategoriesTheUnlockedPricedOnesOrderTheGenres) {
  // Locked before the list is first read, so history is not in it. That leaves movies as the only
  // priced entry, and just e moves ahead.
  Category("history")->CurrentState = State::Locked;
  // The last-played list starts as the unlocked categories: geo (free), movies.
  EXPECT_EQ(Sorted(), (std::vector<std::string>{"e", "a", "b", "c", "d"}));
}

TEST_F(QuizCategoryGenreManagerTest, Rows_ShowListedGenresOnlyAndHideTheSpareRows) {
  // Four rows for three genres that can be shown, so one row has to be hidden.
  auto& manager = Screen(4);
  manager.GetGameObject().SetActive(true);
  std::vector<std::string> titles;
  for (auto* row : manager.quizCategoryGenres) {
    if (row->GetGameObject().ActiveSelf()) titles.push_back(row->titleText->text);
  }
  // Priced history leads Beta and Epsilon; "Promo" is filtered, "Delta" lists no known category.
  EXPECT_EQ(titles, (std::vector<std::string>{"Beta", "Epsilon", "Alpha"}));
  EXPECT_FALSE(manager.quizCategoryGenres[3]->GetGameObject().ActiveSelf());
  // Epsilon's tiles follow key order, history before movies, although the content lists movies
  // first.
  ASSERT_EQ(manager.quizCategoryGenres[1]->ShownCategories().size(), 2u);
  EXPECT_EQ(manager.quizCategoryGenres[1]->ShownCategories()[0]->ID, "history");

  // With fewer rows than genres the first genre in order is shown and the rest are left out.
  auto& fewer = Screen(1);
  fewer.GetGameObject().SetActive(true);
  EXPECT_EQ(fewer.quizCategoryGenres[0]->titleText->text, "Beta");
}

TEST_F(QuizCategoryGenreManagerTest, Row_WithBoughtFirstShowsOwnedCategoriesBeforeLockedOnes) {
  auto& rowObject = SceneRef().CreateGameObject("Row");
  auto& row = rowObject.AddComponent<UIQuizCategoryGenre>();
  row.titleText = &rowObject.CreateChild("Title").AddComponent<engine::Text>();
  for (int t = 0; t < 4; ++t)
    row.quizCategoryItems.push_back(
        &category_tiles_test::AddTile(rowObject, "Tile" + std::to_string(t)));
  // Gives the row one category of each kind: history locked, movies in cooldown, geo unlocked.
  Category("history")->CurrentState = State::Locked;
  Category("movies")->CurrentState = State::Cooldown;
  // A cooldown started now on the app clock still runs while the row is built.
  SetAppClock(platform::DateTime(2026, 5, 10, 12, 0, 0));
  // The cooldown is set through its fields, so both start dates are filled by hand along with the
  // state.
  Category("movies")->CooldownStartUtc = platform::DateTime(2026, 5, 10, 0, 0, 0);
  Category("movies")->CooldownStartLocal = Category("movies")->CooldownStartUtc;
  // The same row is initialised twice, which also shows that Init replaces what the tiles held
  // before.
  for (bool sorted : {false, true}) {
    row.sortBoughtCategoriesToFront = sorted;
    // The null entry takes no tile: four entries fill three tiles without a gap, and the fourth is
    // hidden.
    row.Init("Mixed", {Category("history"), nullptr, Category("movies"), Category("geo")});
    std::vector<std::string> ids;
    for (auto* tile : row.quizCategoryItems)
      if (tile->GetGameObject().ActiveSelf()) ids.push_back(tile->currentQuizCategoryData->ID);
    // A category in cooldown counts as owned, so movies comes before locked history, but behind
    // unlocked geo even though geo was passed later.
    EXPECT_EQ(ids, sorted ? (std::vector<std::string>{"geo", "movies", "history"})
                          : (std::vector<std::string>{"history", "movies", "geo"}));
    EXPECT_FALSE(row.quizCategoryItems[3]->GetGameObject().ActiveSelf()) << "spare tile";
    EXPECT_EQ(row.titleText->text, "Mixed");
  }
  // Genre tiles show their category's state: the locked one its price.
  EXPECT_TRUE(row.quizCategoryItems[2]->priceGo->ActiveSelf());
  EXPECT_TRUE(row.quizCategoryItems[0]->purchasedGo->ActiveSelf());
}

TEST_F(QuizCategoryGenreManagerTest, MainButton_OfAPurchaseDialogBuysThePickedCategory) {
  auto& manager = Screen(2);
  manager.GetGameObject().SetActive(true);
  auto ask = std::make_shared<UI::FeedbackScreenData>();
  ask->Type = UI::FeedbackScreenType::CategoryPurchaseAsk;

  // Nothing has been picked yet, so the button only logs. The request count at the end confirms
  // that no purchase was sent here.
  UI::UIFeedbackScreen::OnFeedbackScreenCallToAction.Raise(ask);
  EXPECT_TRUE(Logged(
      "HandleOnFeedbackScreenCallToAction currentQuizCategoryData is null. Call init() first"));

  Category("history")->CurrentState = State::Locked;
  // Picks the category as a tile would; the dialog's data does not say which category is meant.
  manager.HandleOnQuizCategoryItemSelect(Category("history"));
  UI::UIFeedbackScreen::OnFeedbackScreenCallToAction.Raise(ask);
  // Lets the purchase request reach the test server before its path and body are read.
  Settle();
  EXPECT_EQ(peer_.LastRequest().path, "/api/quiz/categories");
  EXPECT_EQ(peer_.LastRequest().body, "category=history");

  // Other dialogs' buttons do not buy.
  auto other = std::make_shared<UI::FeedbackScreenData>();
  other->Type = UI::FeedbackScreenType::NotEnoughCoins;
  // History is still picked, so only the dialog's type keeps this button from buying. The count
  // stays at the one purchase from before.
  UI::UIFeedbackScreen::OnFeedbackScreenCallToAction.Raise(other);
  Settle();
  EXPECT_EQ(peer_.RequestCount(), 1u);
}

TEST_F(QuizCategoryGenreManagerTest, MainButton_AfterTheCategoryOfTheDayPromptBuysThatCategory) {
  auto& manager = Screen(2);
  manager.GetGameObject().SetActive(true);
  Category("history")->CurrentState = State::Locked;
  // The event alone sets the manager's pick, with no tile tapped, so the purchase button that
  // follows must send "history".
  Quiz::SpecialQuizController::OnSpecialQuizCategorySelected.Raise(Category("history"));
  auto ask = std::make_shared<UI::FeedbackScreenData>();
  ask->Type = UI::FeedbackScreenType::CategoryPurchaseAsk;
  UI::UIFeedbackScreen::OnFeedbackScreenCallToAction.Raise(ask);
  Settle();
  EXPECT_EQ(peer_.LastRequest().body, "category=history");
}

TEST_F(QuizCategoryGenreManagerTest, MainButton_OfAStartDialogLoadsTheTappedCategorysQuiz) {
  // The quiz controller has to exist before the start button is raised, as it is the one that
  // takes the category.
  auto& quiz = SceneRef().CreateGameObject("Quiz").AddComponent<Quiz::QuizController>();
  auto& manager = Screen(2);
  manager.GetGameObject().SetActive(true);
  // Row 0 is Beta: geo, history.
  auto* geoTile = manager.quizCategoryGenres[0]->quizCategoryItems[0];
  ASSERT_EQ(geoTile->currentQuizCategoryData, Category("geo"));
  // The tap does two things: it opens the start dialog, as geo is unlocked, and it makes geo the
  // picked category for the dialog's button.
  geoTile->button->Tap();
  EXPECT_EQ(dialogs_, (std::vector<UI::FeedbackScreenType>{UI::FeedbackScreenType::StartQuiz}));
  auto start = std::make_shared<UI::FeedbackScreenData>();
  start->Type = UI::FeedbackScreenType::StartQuiz;
  // Stands for pressing the dialog's main button. The data carries only the type, so the quiz must
  // get geo from the earlier tap.
  UI::UIFeedbackScreen::OnFeedbackScreenCallToAction.Raise(start);
  EXPECT_TRUE(Logged("LoadQuiz"));
  EXPECT_EQ(quiz.GetCurrentQuizCategoryData(), Category("geo"));
}

}  // namespace
