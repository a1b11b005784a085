// The category lists on the real catalogue: which records the tiles show, the rebuild after a
// purchase, and each list's answer to the main button of the category dialogs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "offers/UIDailyTaskEntry.h"
#include "quiz/QuizCategoryGenreManager.h"
#include "quiz/QuizCategoryLastPlayedManager.h"
#include "quiz/QuizCategorySuggestionManager.h"
#include "quiz/UIQuizCategoryGenre.h"
#include "tests/quiz/CategoryTilesTestApp.h"

namespace {

using namespace category_tiles_test;
namespace UI = com::ondrel::Velmora::UI;  // not the OpenSSL type of that name
using QuizCategory::QuizCategoryGenreManager;
using QuizCategory::QuizCategoryLastPlayedManager;
using QuizCategory::QuizCategorySuggestionManager;
using QuizCategory::UIQuizCategoryGenre;

using QuizCategoryManagerTest = CategoryTilesTest;

// One row of the fill test. The name becomes the suffix of the generated test, tiles is how many
// tiles the list is given, and shown holds the expected category ids in tile order. The length of
// shown doubles as the index of the first spare tile: with 6 tiles and 4 ids, tiles 4 and 5 have
// to be inactive.
struct FillCase {
  const char* name;
  int tiles;
  std::vector<std::string> shown;
};

class SuggestionFillTest : public CategoryTilesTest,
                           public ::testing::WithParamInterface<FillCase> {};

TEST_P(SuggestionFillTest, ShowsTheFirstLockedCategoriesAndHidesTheSpareTiles) {
  auto& screen = HiddenScreen("Suggestions");
  auto& list = AddList<QuizCategorySuggestionManager>(screen, GetParam().tiles);
  // Activation comes after the list and its tiles exist, so the list is complete when its screen
  // appears.
  screen.SetActive(true);
  EXPECT_EQ(Shown(list), GetParam().shown);
  // Starts right behind the last expected tile. In the two-tile row shown.size() equals the tile
  // count, so the loop has no pass and the equality above does the whole check.
  for (size_t i = GetParam().shown.size(); i < list.quizCategoryItems.size(); ++i)
    EXPECT_FALSE(list.quizCategoryItems[i]->GetGameObject().ActiveSelf()) << "tile " << i;
  // A suggestion shows its price.
  EXPECT_TRUE(list.quizCategoryItems[0]->priceGo->ActiveSelf());
  // Both rows start with "art", so one fixed price fits both.
  EXPECT_EQ(list.quizCategoryItems[0]->priceText->text, "200");
}

INSTANTIATE_TEST_SUITE_P(
    Tiles, SuggestionFillTest,
    ::testing::Values(FillCase{"FewerTilesThanRecords", 2, {"art", "movies"}},
                      FillCase{"MoreTilesThanRecords", 6, {"art", "movies", "music", "science"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuizCategoryManagerTest, Suggestions_ABoughtCategoryLeavesTheListAndItsSuccessStartsIt) {
  auto& screen = HiddenScreen("Suggestions");
  auto& list = AddList<QuizCategorySuggestionManager>(screen, 4);
  screen.SetActive(true);
  // The answer is registered before the dialog is confirmed, because the purchase request goes out
  // from that press.
  peer_.Answer("POST", "/api/quiz/categories", 200, PurchaseAnswer("movies"));
  // Locked categories come as art, movies, music, science, so index 1 is movies. A different order
  // has to stop the test here, or the tap would buy another category.
  ASSERT_EQ(list.quizCategoryItems[1]->currentQuizCategoryData, Category("movies"));

  list.quizCategoryItems[1]->button->Tap();
  EXPECT_EQ(dialogs_, (std::vector<FeedbackScreenType>{FeedbackScreenType::CategoryPurchaseAsk}));
  // The tap has merely opened the question dialog. Its main button sends the purchase, and Settle
  // lets the answer arrive before the state and the list are read.
  PressMainButton(FeedbackScreenType::CategoryPurchaseAsk);
  Settle();
  EXPECT_EQ(peer_.LastRequest().body, "category=movies");
  EXPECT_EQ(Category("movies")->CurrentState, State::Unlocked);
  // The screen was not hidden and shown again, so this list rebuilds itself on a purchase, unlike
  // the last-played list, which waits for the next showing.
  EXPECT_EQ(Shown(list), (std::vector<std::string>{"art", "music", "science"}));

  // Movies has no tile any more, yet the success dialog still starts it: the pick has to survive
  // the rebuild of the tiles.
  PressMainButton(FeedbackScreenType::CategoryPurchaseSuccess);
  EXPECT_EQ(loadedQuizzes_, (std::vector<std::string>{"movies"}));
}

// Covers both fallbacks of a list on which no tile was tapped. With no category in the quiz
// controller either, the press ends in a log message; once the controller has one, that category
// is bought.
TEST_F(QuizCategoryManagerTest, Suggestions_WithoutAPickTakeTheQuizRoundsCategoryOrWarn) {
  auto& screen = HiddenScreen("Suggestions");
  AddList<QuizCategorySuggestionManager>(screen, 4);
  screen.SetActive(true);
  PressMainButton(FeedbackScreenType::CategoryPurchaseAsk);
  EXPECT_TRUE(Logged(
      "HandleOnFeedbackScreenCallToAction currentQuizCategoryData is null. Call init() first"));

  // Goes straight to the quiz controller, not through a tile, so the list's own pick stays empty
  // and the controller's category is the one source left.
  quiz_->HandleOnQuizCategoryItemSelect(Category("art"));
  PressMainButton(FeedbackScreenType::CategoryPurchaseAsk);
  Settle();
  EXPECT_EQ(peer_.LastRequest().body, "category=art");
}

TEST_F(QuizCategoryManagerTest, LastPlayed_ShowsTheRecentCategoriesAndStaysWhileShown) {
  auto& screen = HiddenScreen("LastPlayed");
  auto& list = AddList<QuizCategoryLastPlayedManager>(screen, 3);
  screen.SetActive(true);
  // Nothing played yet: the list starts as the unlocked categories.
  EXPECT_EQ(Shown(list), (std::vector<std::string>{"geo", "history"}));
  EXPECT_FALSE(list.quizCategoryItems[2]->GetGameObject().ActiveSelf());

  // Two changes while the list is visible: history becomes the most recent category and movies
  // becomes unlocked. Neither may move a tile until the screen is shown again.
  catalogue_->UpdateListOfLastPlayedQuizCategories(Category("history"));
  Category("movies")->Unlock();
  EXPECT_EQ(Shown(list), (std::vector<std::string>{"geo", "history"})) << "no rebuild while shown";
  screen.SetActive(false);
  screen.SetActive(true);
  // Showing the screen again brings the new order. Movies stays out although it is unlocked now,
  // because being unlocked later does not make a category a played one.
  EXPECT_EQ(Shown(list), (std::vector<std::string>{"history", "geo"}));
}

TEST_F(QuizCategoryManagerTest, LastPlayed_AQuizTaskPicksItsCategory) {
  auto& screen = HiddenScreen("LastPlayed");
  AddList<QuizCategoryLastPlayedManager>(screen, 2);
  screen.SetActive(true);
  auto& entry = SceneRef().CreateGameObject("Task").AddComponent<Offerwall::UIDailyTaskEntry>();

  // No tile is tapped in this test; selecting the task entry takes the place of the tap as the
  // source of the pick.
  entry.dailyTask = std::make_shared<Offerwall::DailyTask>();
  entry.dailyTask->Type = Offerwall::DailyTaskType::Quiz;
  entry.dailyTask->Category = "history";
  entry.ActionDailyTaskEntrySelected();
  // Another kind of task leaves the pick alone.
  entry.dailyTask = std::make_shared<Offerwall::DailyTask>();
  // This second task carries no category of its own. If it replaced the pick, history could not be
  // the quiz that loads below.
  entry.dailyTask->Type = Offerwall::DailyTaskType::Video;
  entry.ActionDailyTaskEntrySelected();

  PressMainButton(FeedbackScreenType::StartQuiz);
  EXPECT_EQ(loadedQuizzes_, (std::vector<std::string>{"history"}));
}

// Which list, which tile is tapped, which dialog's main button is pressed, and the outcome.
enum class Outcome { Nothing, QuizLoaded, PurchaseSent };
enum class List { Suggestions, LastPlayed, Genres };

// One press to check: the tile showing category is tapped in list, then the main button of dialog
// is pressed. The outcome names the single effect allowed, and the test also checks that the other
// effect is absent.
struct ButtonCase {
  const char* name;
  List list;
  const char* category;
  FeedbackScreenType dialog;
  Outcome outcome;
};

class MainButtonTest : public CategoryTilesTest, public ::testing::WithParamInterface<ButtonCase> {
 protected:
  // Shows the list and returns its tiles.
  std::vector<UIQuizCategoryItem*> ShowList(List kind) {
    auto& screen = HiddenScreen("Screen");
    std::vector<UIQuizCategoryItem*> tiles;
    switch (kind) {
      case List::Suggestions:
        tiles = AddList<QuizCategorySuggestionManager>(screen, 4).quizCategoryItems;
        break;
      case List::LastPlayed:
        tiles = AddList<QuizCategoryLastPlayedManager>(screen, 4).quizCategoryItems;
        break;
      // Genres nest their tiles, two rows of two. They are also collected flat in row order, so
      // the caller can search this list the same way as the other two.
      case List::Genres: {
        auto& genres = screen.AddComponent<QuizCategoryGenreManager>();
        for (int r = 0; r < 2; ++r) {
          auto& row =
              screen.CreateChild("Row" + std::to_string(r)).AddComponent<UIQuizCategoryGenre>();
          for (int t = 0; t < 2; ++t) {
            auto& tile = AddTile(row.GetGameObject(), "Tile" + std::to_string(t));
            row.quizCategoryItems.push_back(&tile);
            tiles.push_back(&tile);
          }
          genres.quizCategoryGenres.push_back(&row);
        }
        break;
      }
    }
    // Shown after the switch, when the genre rows and their tiles are already linked to the
    // manager.
    screen.SetActive(true);
    return tiles;
  }
};

TEST_P(MainButtonTest, StartsAQuizOrAPurchaseOfTheTappedCategory) {
  const auto& c = GetParam();
  // Registered even for rows that expect no purchase; those are caught by the request count at the
  // end.
  peer_.Answer("POST", "/api/quiz/categories", 200, PurchaseAnswer(c.category));
  bool tapped = false;
  for (auto* tile : ShowList(c.list)) {
    // The active check has to come first: a last-played list of 4 tiles has two categories to
    // show, and a spare tile need not hold a record to read the ID from.
    if (tile->GetGameObject().ActiveSelf() && tile->currentQuizCategoryData->ID == c.category) {
      // Keeps the result of the tap, so the assertion below fails both when no tile shows the
      // category and when its button refuses the tap.
      tapped = tile->button->Tap();
      break;
    }
  }
  ASSERT_TRUE(tapped) << "no tile shows " << c.category;
  PressMainButton(c.dialog);
  Settle();
  EXPECT_EQ(loadedQuizzes_, c.outcome == Outcome::QuizLoaded ? std::vector<std::string>{c.category}
                                                             : std::vector<std::string>{});
  if (c.outcome == Outcome::PurchaseSent) {
    ASSERT_EQ(peer_.RequestCount(), 1u);
    EXPECT_EQ(peer_.LastRequest().body, std::string("category=") + c.category);
  } else {
    EXPECT_EQ(peer_.RequestCount(), 0u);
  }
}

// The rows pin down which dialogs a list answers. Suggestions react to the purchase question and
// its success, last played to the two start dialogs, and genres to both starting and buying.
// SuggestionSuccessStarts confirms no purchase first, so the success dialog alone is enough to
// load the quiz.
INSTANTIATE_TEST_SUITE_P(
    Lists, MainButtonTest,
    ::testing::Values(ButtonCase{"SuggestionAskBuys", List::Suggestions, "movies",
                                 FeedbackScreenType::CategoryPurchaseAsk, Outcome::PurchaseSent},
                      ButtonCase{"SuggestionSuccessStarts", List::Suggestions, "movies",
                                 FeedbackScreenType::CategoryPurchaseSuccess, Outcome::QuizLoaded},
                      ButtonCase{"SuggestionStartQuizIgnored", List::Suggestions, "movies",
                                 FeedbackScreenType::StartQuiz, Outcome::Nothing},
                      ButtonCase{"LastPlayedStartQuizStarts", List::LastPlayed, "history",
                                 FeedbackScreenType::StartQuiz, Outcome::QuizLoaded},
                      ButtonCase{"LastPlayedNoEnergyStarts", List::LastPlayed, "geo",
                                 FeedbackScreenType::StartQuizNoEnergy, Outcome::QuizLoaded},
                      ButtonCase{"LastPlayedAskIgnored", List::LastPlayed, "history",
                                 FeedbackScreenType::CategoryPurchaseAsk, Outcome::Nothing},
                      ButtonCase{"GenreStartQuizStarts", List::Genres, "history",
                                 FeedbackScreenType::StartQuiz, Outcome::QuizLoaded},
                      ButtonCase{"GenreAskBuys", List::Genres, "science",
                                 FeedbackScreenType::CategoryPurchaseAsk, Outcome::PurchaseSent},
                      ButtonCase{"GenreOtherDialogIgnored", List::Genres, "history",
                                 FeedbackScreenType::NotEnoughCoins, Outcome::Nothing}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
