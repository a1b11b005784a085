// The category tile on the real catalogue and the app clock: what each list's tile shows, the
// cooldown that ends while shown, the tap with its dialog and analytics step, the daily-task
// badge, and the tutorial's selection tile.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "core/Helpers.h"
#include "platform/TimeZone.h"
#include "quiz/QuizCategoryLastPlayedManager.h"
#include "quiz/QuizCategorySuggestionManager.h"
#include "quiz/UIQuizCategorySelectItem.h"
#include "tests/quiz/CategoryTilesTestApp.h"
#include "ui/SpriteAtlasController.h"

namespace {

using namespace category_tiles_test;
namespace UI = com::ondrel::Velmora::UI;  // not the OpenSSL type of that name
using platform::DateTime;
using platform::TimeSpan;
using QuizCategory::QuizCategoryLastPlayedManager;
using QuizCategory::QuizCategorySuggestionManager;
using QuizCategory::UIQuizCategorySelectItem;

// Adds a controllable time source to the tile tests: a /time route on the peer server answers with
// serverSeconds_, and StartAppClock creates the TimeController that reads it. Tests that never
// call StartAppClock have no such component and rely on states they set themselves.
class UIQuizCategoryItemTest : public CategoryTilesTest {
 protected:
  // The reply is built when a request arrives, from whatever serverSeconds_ holds then. The route
  // can therefore be registered here while each test picks its own time later.
  void SetUp() override {
    peer_.Server().Get("/time", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"time":{"ts":)" + std::to_string(serverSeconds_.load()) + "}}",
                      "application/json");
    });
    CategoryTilesTest::SetUp();
  }
  // The forced zone is set through a static call and not held by the fixture, so it is set again
  // after each test; otherwise Etc/GMT-2 would carry over and move the day's end for later tests.
  void TearDown() override { platform::TimeZone::SetForcedZone(""); }

  // Starts the app clock at the given UTC time, synced from the time server.
  void StartAppClock(DateTime utc) {
    // Must be stored before the TimeController exists, since that component asks for the time.
    // Whole seconds since 1970 are kept: 2026-05-10 21:59:55 gives 1778450395, and a fraction of a
    // second would be cut off.
    serverSeconds_ = (utc - DateTime::UnixEpoch).Ticks() / TimeSpan::TicksPerSecond;
    balancing_->TimeServerUrl = peer_.Server().Url("/time");
    SceneRef().CreateGameObject("Clock").AddComponent<TimeController>();
    Eng().StepFrames(1);
    ASSERT_TRUE(DrainTransfers());
    // The loop is bounded so that a synchronisation that never arrives ends in the failed check
    // below instead of hanging the run.
    for (int frame = 0; frame < 600 && TimeController::CurrentServerUTCTime() < utc; ++frame)
      Eng().StepFrames(1);
    ASSERT_GE(TimeController::CurrentServerUTCTime(), utc);
  }
  // Stops on the first frame whose clock has reached the given time, so the clock may stand
  // slightly past it. There is no frame limit: the clock must already be running through
  // StartAppClock.
  void RunClockUntil(DateTime utc) {
    while (TimeController::CurrentServerUTCTime() < utc) Eng().StepFrames(1);
  }

  // The name goes to the parent object and the tile below it is called "Tile", so two tiles in one
  // test need different parent names to be told apart.
  UIQuizCategoryItem& ShownTile(const std::string& name) {
    return AddTile(SceneRef().CreateGameObject(name), "Tile");
  }

  // Atomic because the server's handler reads it on a thread of its own while the test thread
  // writes it.
  std::atomic<int64_t> serverSeconds_{0};
};

// One row of the display table: type and state are the input, and the three flags say which parts
// of the tile must be visible after Init.
struct ShowCase {
  const char* name;
  ItemType type;
  const char* category;
  State state;
  // When true, the amount and the currency icon are compared with the category's data as well.
  bool price;
  bool owned;
  bool badge;
};

class TileShowTest : public UIQuizCategoryItemTest,
                     public ::testing::WithParamInterface<ShowCase> {};

TEST_P(TileShowTest, ShowsWhatItsListAndItsCategorysStateAsk) {
  const auto& c = GetParam();
  // The state is written directly, before Init, so the tile is tested on what it reads at Init and
  // not on its reaction to a change.
  Category(c.category)->CurrentState = c.state;
  auto& tile = ShownTile("Screen");
  tile.Init(Category(c.category), c.type);
  EXPECT_EQ(tile.taskImageText->text, Category(c.category)->Name);
  EXPECT_EQ(tile.taskImage->SpriteName(),
            SpriteAtlasController::GetQuizCategorySpriteName(c.category));
  EXPECT_EQ(tile.priceGo->ActiveSelf(), c.price);
  EXPECT_EQ(tile.purchasedGo->ActiveSelf(), c.owned);
  // No row uses the Cooldown state, so the timer part must stay hidden in all of them.
  EXPECT_FALSE(tile.statusGo->ActiveSelf());
  EXPECT_FALSE(tile.rankGo->ActiveSelf());
  EXPECT_EQ(tile.statusBadgeImage->GetGameObject().ActiveSelf(), c.badge);
  if (c.price) {
    EXPECT_EQ(tile.priceText->text, std::to_string(Category(c.category)->Price));
    EXPECT_EQ(
        tile.PriceImage()->SpriteName(),
        SpriteAtlasController::GetCurrencySprite(Category(c.category)->CurrencyType, false)->name);
  }
}

// The last two rows differ in the list alone: the same unlocked category shows its owned mark
// under Genre but not under LastPlayed, while the badge stays on in both. The row names become
// part of the test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Lists, TileShowTest,
                         ::testing::Values(ShowCase{"SuggestionLocked", ItemType::Suggestion,
                                                    "movies", State::Locked, true, false, false},
                                           ShowCase{"SuggestionDiamonds", ItemType::Suggestion,
                                                    "science", State::Locked, true, false, false},
                                           ShowCase{"GenreLocked", ItemType::Genre, "art",
                                                    State::Locked, true, false, false},
                                           ShowCase{"GenreOwned", ItemType::Genre, "history",
                                                    State::Unlocked, false, true, true},
                                           ShowCase{"LastPlayedOwnedShowsNoMore",
                                                    ItemType::LastPlayed, "history",
                                                    State::Unlocked, false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIQuizCategoryItemTest, Cooldown_ShowsItsTimerAndEndsWithinASecondOnEveryList) {
  // The sign in Etc zone names is reversed, so this zone is two hours ahead of UTC. Local midnight
  // falls at 22:00:00 UTC, and the cooldown started at 21:59:55 has five seconds to run.
  ASSERT_TRUE(platform::TimeZone::SetForcedZone("Etc/GMT-2"));
  StartAppClock(DateTime(2026, 5, 10, 21, 59, 55));
  auto history = Category("history");
  history->StartCooldown();

  // The list is built under a hidden screen and becomes active once its tiles are in place, so it
  // fills them when the screen is shown, with the cooldown already running.
  auto& lastPlayedScreen = HiddenScreen("LastPlayed");
  auto& lastPlayed = AddList<QuizCategoryLastPlayedManager>(lastPlayedScreen, 2);
  lastPlayedScreen.SetActive(true);
  auto& genreTile = ShownTile("Genre");
  genreTile.Init(history, ItemType::Genre);
  auto* lastPlayedTile = lastPlayed.quizCategoryItems[1];
  // Fixes which category the second row holds; without it the checks below could be reading
  // another category's tile.
  ASSERT_EQ(lastPlayedTile->currentQuizCategoryData, history);

  for (auto* tile : {lastPlayedTile, &genreTile}) {
    EXPECT_TRUE(tile->statusGo->ActiveSelf());
    // During a cooldown the owned mark shows on the last-played tile too, although TileShowTest
    // expects it hidden there for a category that was unlocked from the start.
    EXPECT_TRUE(tile->purchasedGo->ActiveSelf());
    EXPECT_FALSE(tile->GetGameObject().Find("Rank/Ranking_level")->ActiveSelf());
    EXPECT_EQ(tile->statusText->text,
              Scripts::Helpers::GetTimerString(history->GetTimeLeftInCooldown(), true));
  }
  // The clock ticks and then steps on: the tick that moved it to :59 read :58.
  RunClockUntil(DateTime(2026, 5, 10, 21, 59, 59));
  // The label was last written at a reading of 21:59:58, and 22:00:00 minus that is two seconds,
  // although the clock now stands at :59.
  EXPECT_EQ(genreTile.statusText->text, "00:02");
  EXPECT_EQ(lastPlayedTile->statusText->text, "00:02");
  EXPECT_EQ(history->CurrentState, State::Cooldown);

  // The tick that reads 22:00:00 ends the cooldown.
  RunClockUntil(DateTime(2026, 5, 10, 22, 0, 1));
  // The run goes to 22:00:01 because the tick acts on the reading before the step: when the clock
  // first shows 22:00:00, the tiles have seen no more than 21:59:59.
  EXPECT_EQ(history->CurrentState, State::Unlocked);
  for (auto* tile : {lastPlayedTile, &genreTile}) {
    // The category's own state is not enough here: each tile must also have redrawn itself,
    // without a new Init.
    EXPECT_EQ(tile->VisualState(), State::Unlocked);
    EXPECT_TRUE(tile->purchasedGo->ActiveSelf());
    EXPECT_FALSE(tile->priceGo->ActiveSelf());
  }
}

TEST_F(UIQuizCategoryItemTest, Init_EndsACooldownThatHasRunOut) {
  ASSERT_TRUE(platform::TimeZone::SetForcedZone("Etc/GMT-2"));
  StartAppClock(DateTime(2026, 5, 10, 21, 59, 58));
  Category("history")->StartCooldown();
  // The clock passes the end at 22:00:00 before any tile exists, so no tile's own tick could have
  // ended the cooldown earlier.
  RunClockUntil(DateTime(2026, 5, 10, 22, 0, 1));
  auto& screen = HiddenScreen("Genres");
  auto& tile = AddTile(screen, "Tile");
  screen.SetActive(true);
  tile.Init(Category("history"), ItemType::Genre);
  EXPECT_EQ(Category("history")->CurrentState, State::Unlocked);
  EXPECT_EQ(tile.VisualState(), State::Unlocked);
}

struct TapCase {
  const char* name;
  const char* category;
  State state;
  // The exact balance before the tap; it decides between the two start dialogs of an unlocked
  // category.
  int energy;
  FeedbackScreenType dialog;
  bool clickLogged;
};

class TileTapTest : public UIQuizCategoryItemTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TileTapTest, OpensTheDialogOfTheStateAndLogsTheStepOnlyWhenLocked) {
  const auto& c = GetParam();
  Category(c.category)->CurrentState = c.state;
  auto& energy = Currency::GetShared(CurrencyType::Energy);
  // The balance is shared, so it is emptied first; adding alone would put c.energy on top of what
  // was already there.
  energy.Remove(energy.Amount());
  energy.Add(c.energy);
  auto& tile = ShownTile("Screen");
  tile.Init(Category(c.category), ItemType::Genre);
  // Selection travels through a static event that every live tile may hear. This second tile would
  // add another dialog to dialogs_ if tiles did not compare the selected category with their own.
  auto& other = ShownTile("Other");
  other.Init(Category("music"), ItemType::Genre);

  ASSERT_TRUE(tile.button->Tap());
  EXPECT_EQ(dialogs_, (std::vector<FeedbackScreenType>{c.dialog})) << "only the tapped category's";
  EXPECT_EQ(AnalyticsLogged(R"(BuyQuizCategory:{"Step":"OnQuizCategoryClicked"})"), c.clickLogged);
  EXPECT_EQ(quiz_->GetCurrentQuizCategoryData(), Category(c.category))
      << "the quiz round keeps the tapped category";
}

// The two history rows differ in energy alone: 5 opens StartQuiz, 0 opens StartQuizNoEnergy.
// Neither logs the purchase step, which belongs to the locked category.
INSTANTIATE_TEST_SUITE_P(States, TileTapTest,
                         ::testing::Values(TapCase{"Locked", "movies", State::Locked, 5,
                                                   FeedbackScreenType::CategoryPurchaseAsk, true},
                                           TapCase{"Unlocked", "history", State::Unlocked, 5,
                                                   FeedbackScreenType::StartQuiz, false},
                                           TapCase{"UnlockedNoEnergy", "history", State::Unlocked,
                                                   0, FeedbackScreenType::StartQuizNoEnergy,
                                                   false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIQuizCategoryItemTest, NoEnergy_TheLastPlayedRowStartsTheQuizFromTheNoEnergyDialog) {
  auto& energy = Currency::GetShared(CurrencyType::Energy);
  energy.Remove(energy.Amount());
  auto& screen = HiddenScreen("LastPlayed");
  auto& list = AddList<QuizCategoryLastPlayedManager>(screen, 2);
  screen.SetActive(true);
  ASSERT_TRUE(list.quizCategoryItems[0]->button->Tap());
  ASSERT_EQ(dialogs_, (std::vector<FeedbackScreenType>{FeedbackScreenType::StartQuizNoEnergy}));
  // Needs the dialog opened by the tap above, which is why that check is fatal. The first row's
  // category, geo, must then load although the energy is still 0.
  PressMainButton(FeedbackScreenType::StartQuizNoEnergy);
  EXPECT_EQ(loadedQuizzes_, (std::vector<std::string>{"geo"}));
}

TEST_F(UIQuizCategoryItemTest, Disabled_TheTileNoLongerAnswersTapsOrChanges) {
  auto& screen = SceneRef().CreateGameObject("Screen");
  auto& tile = AddTile(screen, "Tile");
  tile.Init(Category("history"), ItemType::Genre);
  screen.SetActive(false);
  // Both signals go around the button: a tile still listening would open a dialog for the first
  // and turn to Locked for the second.
  UIQuizCategoryItem::OnQuizCategoryItemSelect.Raise(Category("history"));
  Category("history")->UpdateState(State::Locked);
  EXPECT_TRUE(dialogs_.empty());
  EXPECT_EQ(tile.VisualState(), State::Unlocked);
}

TEST_F(UIQuizCategoryItemTest, OfferBadge_MarksTodaysQuizTasksButKeepsItsLookDuringCooldown) {
  DailyTasks(R"([{"type": "quiz", "category": "geo", "completed": 0, "count": 1},
                 {"type": "invite", "completed": 0, "count": 1}])");
  auto& geo = ShownTile("Geo");
  geo.Init(Category("geo"), ItemType::Genre);
  auto& history = ShownTile("History");
  history.Init(Category("history"), ItemType::Genre);
  EXPECT_TRUE(geo.offerBadgeGo->ActiveSelf());
  EXPECT_FALSE(history.offerBadgeGo->ActiveSelf());

  // The new list drops geo and names history. By its tasks alone geo would lose its badge, so its
  // badge staying on shows that UpdateBadge leaves a cooling category as it was.
  DailyTasks(R"([{"type": "quiz", "category": "history", "completed": 0, "count": 1}])");
  Category("geo")->CurrentState = State::Cooldown;
  geo.UpdateBadge();
  history.UpdateBadge();
  EXPECT_TRUE(geo.offerBadgeGo->ActiveSelf()) << "cooling down: unchanged";
  EXPECT_TRUE(history.offerBadgeGo->ActiveSelf());
}

TEST_F(UIQuizCategoryItemTest, Tutorial_AFourthSelectionIsRefusedUntilOneIsDeselected) {
  auto& screen = SceneRef().CreateGameObject("ChooseCategories");
  std::vector<UIQuizCategorySelectItem*> tiles;
  const std::vector<std::string> ids = {"geo", "history", "movies", "science", "art"};
  for (const auto& id : ids) {
    auto& tile = AddTile<UIQuizCategorySelectItem>(screen, id);
    tile.Init(Category(id), ItemType::Genre);
    // Init gets the Genre type, under which an ordinary tile would show a price or an owned mark;
    // a selection tile starts with neither.
    EXPECT_FALSE(tile.priceGo->ActiveSelf());
    EXPECT_FALSE(tile.purchasedGo->ActiveSelf());
    tiles.push_back(&tile);
  }
  std::vector<std::string> selections;
  // Records the order of changes as text, such as "geo+" for selected and "history-" for
  // deselected. A refused tap must leave no entry.
  events_ += UIQuizCategorySelectItem::OnQuizCategoryItemSelectTutorial.Subscribe(
      [&](const QuizCategoryDataPtr& c, bool on) {
        selections.push_back(c->ID + (on ? "+" : "-"));
      });

  // Four taps against a limit of three: science, the fourth, raises no event and stays unselected.
  for (int i = 0; i < 4; ++i) tiles[i]->button->Tap();
  EXPECT_EQ(selections, (std::vector<std::string>{"geo+", "history+", "movies+"}));
  EXPECT_FALSE(tiles[3]->isSelected);
  EXPECT_TRUE(tiles[0]->purchasedGo->ActiveSelf());
  EXPECT_TRUE(tiles[0]->statusBadgeImage->GetGameObject().ActiveSelf());

  // Deselecting history brings the count from three to two, which makes room for art.
  tiles[1]->button->Tap();
  tiles[4]->button->Tap();
  EXPECT_EQ(selections.back(), "art+");
  EXPECT_FALSE(tiles[1]->purchasedGo->ActiveSelf());
  // The count is the same on all five tiles, selected or not: geo, movies and art make three.
  for (auto* tile : tiles) EXPECT_EQ(tile->selectCount, 3);
  // Selection tiles open no dialog.
  EXPECT_TRUE(dialogs_.empty());
}

}  // namespace
