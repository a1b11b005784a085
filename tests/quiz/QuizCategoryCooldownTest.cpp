// Cooldowns and today's played questions of the catalogue, on the app clock synced from a
// loopback time server and stepped by the test clock: cooldown start, time left and end, the
// server's daily progress, the reconcile of played lists, the daily reset at 00:00 UTC, and the
// played and last-played lists across a save and a relaunch.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <string>
#include <vector>

#include "offers/ActivitiesController.h"
#include "platform/TimeZone.h"
#include "tests/quiz/ContentTestApp.h"

namespace {

using namespace content_test;
using platform::DateTime;
using platform::TimeSpan;
using QuizCategory::CategoryInfo;

// Whole seconds since the Unix epoch; the integer division drops any fraction. 2026-05-10 00:00
// UTC gives 1778371200, the same stamp the save tests expect.
int64_t UnixSeconds(DateTime utc) {
  return (utc - DateTime::UnixEpoch).Ticks() / TimeSpan::TicksPerSecond;
}

// Gives each test four categories in known states. Tests that only need a time set it with
// SetAppClock; those that watch time pass go through StartAppClock and RunClockUntil.
class QuizCategoryCooldownTest : public ContentTest {
 protected:
  // The prices matter: "free" costs 0 and the other three are priced, which decides whether a
  // server report may end a running cooldown.
  std::string Content() const override {
    return R"({"en": {"categories": {
      "free":    {"name": "Free", "price": 0, "questionCount": 20},
      "history": {"name": "History", "price": 300, "questionCount": 16},
      "locked":  {"name": "Locked", "price": 500},
      "science": {"name": "Science", "price": 250}
    }}})";
  }

  void SetUp() override {
    // The handler reads the stored seconds on each request, so a test can choose the time long
    // after the route is registered.
    peer_.Server().Get("/time", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"time":{"ts":)" + std::to_string(serverSeconds_.load()) + "}}",
                      "application/json");
    });
    ContentTest::SetUp();
    LoadCatalogue();
    // Three categories start unlocked. "locked" is left alone on purpose, as the tests need one
    // that a cooldown must not open and that the last-played list must skip.
    Category("history")->CurrentState = State::Unlocked;
    Category("science")->CurrentState = State::Unlocked;
    Category("free")->CurrentState = State::Unlocked;
  }
  void TearDown() override { platform::TimeZone::SetForcedZone(""); }

  // Starts the app clock at the given UTC time, synced from the time server.
  void StartAppClock(DateTime utc) {
    // The time is stored before the controller exists, because its request is answered from this
    // value. A failed ASSERT in this helper returns from the helper only; the calling test runs
    // on.
    serverSeconds_ = UnixSeconds(utc);
    balancing_->TimeServerUrl = peer_.Server().Url("/time");
    // One frame lets the new component send its request, draining delivers the answer, and a
    // second frame lets the controller take it in. Checking for server time earlier would see an
    // unsynced clock.
    SceneRef().CreateGameObject("Clock").AddComponent<TimeController>();
    Eng().StepFrames(1);
    ASSERT_TRUE(DrainTransfers());
    Eng().StepFrames(1);
    ASSERT_TRUE(TimeController::ServerTimeIsAvailable);
    // The clock publishes the synced time with its next tick.
    for (int frame = 0; frame < 600 && TimeController::CurrentServerUTCTime() < utc; ++frame)
      Eng().StepFrames(1);
    ASSERT_GE(TimeController::CurrentServerUTCTime(), utc);
  }
  // Needs a clock that is already running, so call StartAppClock first: the loop has no frame
  // limit. It stops on the first frame at or after the given time, not exactly on it.
  void RunClockUntil(DateTime utc) {
    while (TimeController::CurrentServerUTCTime() < utc) Eng().StepFrames(1);
  }

  // Plays the server's progress message by raising the static event directly, so no request is
  // involved and the catalogue's handler does the work.
  void Report(std::vector<CategoryInfo> infos) {
    Offerwall::ActivitiesController::OnCategoryCooldownStatesUpdated.Raise(
        infos, TimeController::NullDateTime);
  }
  // Returns a copy, so a later change to the catalogue does not alter it. A category without an
  // entry and one with an empty list both come back empty; a test that must tell them apart asks
  // the catalogue for the pointer.
  std::vector<int> Played(const std::string& id) const {
    const auto* list = catalogue_->GetPlayedQuestionIds(id);
    return list ? *list : std::vector<int>{};
  }

  // Atomic because the HTTP server answers on its own threads while the test thread writes the
  // value.
  std::atomic<int64_t> serverSeconds_{0};
};

// One zone and start time with the expected time left. A negative hoursLeft means the cooldown had
// ended before it was started.
struct TimeLeftCase {
  const char* name;
  // The sign in Etc zone names is reversed: "Etc/GMT-2" is two hours ahead of UTC and "Etc/GMT+5"
  // is five hours behind.
  const char* zone;
  DateTime startUtc;
  double hoursLeft;
};

// Adds the parameter to the cooldown fixture, so its catalogue and unlocked states are set up for
// each case too.
class QuizCategoryTimeLeftTest : public QuizCategoryCooldownTest,
                                 public ::testing::WithParamInterface<TimeLeftCase> {};

// The cooldown ends at local midnight after its UTC start date.
TEST_P(QuizCategoryTimeLeftTest, TimeLeftCountsToTheLocalMidnight) {
  const TimeLeftCase& c = GetParam();
  // Zone and clock are both fixed before StartCooldown, since the start date comes from the clock
  // and the end from the zone.
  ASSERT_TRUE(platform::TimeZone::SetForcedZone(c.zone));
  SetAppClock(c.startUtc);
  auto history = Category("history");
  history->StartCooldown();
  EXPECT_EQ(history->CurrentState, State::Cooldown);
  // Only the date is kept: a start at 20:00 or 23:30 is stored as 00:00 of May 10.
  EXPECT_EQ(history->CooldownStartUtc, DateTime(2026, 5, 10));
  // With a start at 20:00 UTC, midnight at UTC+2 falls at 22:00 UTC, 2 hours away, and midnight at
  // UTC-5 falls at 05:00 UTC the next day, 9 hours away. At 23:30 UTC the UTC+2 midnight is
  // already 1.5 hours past.
  EXPECT_DOUBLE_EQ(history->GetTimeLeftInCooldown().TotalHours(), c.hoursLeft);
  // IsInCooldown follows the time left, not the state: in the case that is already over it is
  // false although CurrentState was just checked to be Cooldown.
  EXPECT_EQ(history->IsInCooldown(), c.hoursLeft > 0);
}

// The last argument names each case after its name field, so a failure shows the zone case rather
// than an index.
INSTANTIATE_TEST_SUITE_P(
    Zones, QuizCategoryTimeLeftTest,
    ::testing::Values(TimeLeftCase{"EastOfUtc", "Etc/GMT-2", DateTime(2026, 5, 10, 20, 0, 0), 2.0},
                      TimeLeftCase{"WestOfUtc", "Etc/GMT+5", DateTime(2026, 5, 10, 20, 0, 0), 9.0},
                      TimeLeftCase{"AlreadyOverLocally", "Etc/GMT-2",
                                   DateTime(2026, 5, 10, 23, 30, 0), -1.5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuizCategoryCooldownTest, Cooldown_StartsAndEndsOnTheAppClock) {
  // At UTC+2 the cooldown of May 10 ends at 22:00 UTC, so a clock started at 21:59:57 has three
  // seconds to run.
  ASSERT_TRUE(platform::TimeZone::SetForcedZone("Etc/GMT-2"));
  StartAppClock(DateTime(2026, 5, 10, 21, 59, 57));
  auto history = Category("history");
  history->StartCooldown();
  EXPECT_TRUE(history->IsInCooldown());
  EXPECT_TRUE(AnalyticsLogged(R"(StartCategoryCooldown:{"CategoryID":"history"})"));
  // Checks both sides of the end: still running one second before it, over once the clock reads
  // 22:00:00.
  RunClockUntil(DateTime(2026, 5, 10, 21, 59, 59));
  EXPECT_TRUE(history->IsInCooldown());
  RunClockUntil(DateTime(2026, 5, 10, 22, 0, 0));
  EXPECT_FALSE(history->IsInCooldown());
  EXPECT_EQ(history->CurrentState, State::Cooldown) << "a tile showing it turns it to Unlocked";
}

TEST_F(QuizCategoryCooldownTest, ServerProgress_StartsAndEndsCooldownsByTheCategorysRules) {
  SetAppClock(DateTime(2026, 5, 10, 12, 0, 0));
  // These two cooldowns must be running before the report, so that it can show which one the
  // server ends and which one it leaves.
  Category("free")->StartCooldown();
  Category("science")->StartCooldown();
  // The numbers are questions seen and questions needed. "history" at 10 of 10 and "locked" at 12
  // of 10 have reached the cooldown; the others are below it.
  Report({CategoryInfo{"history", 10, 10}, CategoryInfo{"locked", 12, 10},
          CategoryInfo{"science", 3, 10}, CategoryInfo{"free", 3, 10},
          CategoryInfo{"elsewhere", 4, 10}});

  EXPECT_EQ(Category("history")->CurrentState, State::Cooldown);
  EXPECT_TRUE(Logged(
      "QuizCategoryController.HandleOnCategoryStatesUpdated | Category 'history' reported in "
      "cooldown by server, start cooldown now!"));
  EXPECT_EQ(Category("locked")->CurrentState, State::Locked) << "a server cooldown never unlocks";
  EXPECT_EQ(Category("science")->CurrentState, State::Unlocked) << "priced: released by the server";
  // Releasing the category moves its start date back one day, from May 10 to May 9, rather than
  // clearing it.
  EXPECT_EQ(Category("science")->CooldownStartUtc, DateTime(2026, 5, 9));
  EXPECT_TRUE(
      Logged("QuizCategoryController.HandleOnCategoryStatesUpdated | Category 'science' is in "
             "cooldown, but not at server, ending cooldown now!"));
  EXPECT_TRUE(Category("free")->IsInCooldown()) << "free: ends by its own clock";
  EXPECT_EQ(Played("elsewhere").size(), 4u) << "ids outside the catalogue are reconciled too";
  ASSERT_TRUE(catalogue_->GetQuizCategoryInfo("science"));
  // The last reported figures stay available by id, and an id that was not reported gives an empty
  // result.
  EXPECT_EQ(catalogue_->GetQuizCategoryInfo("science")->QuestionCountForCooldown, 10);
  EXPECT_FALSE(catalogue_->GetQuizCategoryInfo("nope"));
}

TEST_F(QuizCategoryCooldownTest, Reconcile_MakesTodaysListHoldTheServersCount) {
  SetAppClock(DateTime(2026, 5, 10, 12, 0, 0));
  catalogue_->SetCategoryQuestionIdPlayed("history", 5);
  catalogue_->SetCategoryQuestionIdPlayed("history", 7);
  // Playing 7 again must not add it twice, so the count below is 2 and not 3.
  catalogue_->SetCategoryQuestionIdPlayed("history", 7);
  EXPECT_EQ(catalogue_->GetNumberOfCategoryQuestionsPlayed("history"), 2);
  EXPECT_FALSE(catalogue_->IsQuestionPlayable("history", 7));
  EXPECT_TRUE(catalogue_->IsQuestionPlayable("history", 8));

  // The server's count equals the local one, so the list keeps its ids and their order.
  catalogue_->SetNumberOfCategoryQuestionsSeen("history", 2);
  EXPECT_EQ(Played("history"), (std::vector<int>{5, 7}));

  // The server knows of three more questions than the two played here. It sends no ids, so the
  // catalogue fills in three others from 0 to 99 behind the real ones, without repeats.
  catalogue_->SetNumberOfCategoryQuestionsSeen("history", 5);
  const auto grown = Played("history");
  ASSERT_EQ(grown.size(), 5u);
  EXPECT_EQ(grown[0], 5);
  EXPECT_EQ(grown[1], 7);
  EXPECT_EQ(std::set<int>(grown.begin(), grown.end()).size(), 5u);
  for (int id : grown) EXPECT_TRUE(id >= 0 && id < 100);

  // A lower server count shortens the list. Only the length is checked, because which id survives
  // is not part of the rule.
  catalogue_->SetNumberOfCategoryQuestionsSeen("history", 1);
  EXPECT_EQ(Played("history").size(), 1u);
  catalogue_->SetNumberOfCategoryQuestionsSeen("history", 0);
  // Asks for the pointer itself, since Played would also return an empty list if the entry were
  // gone.
  ASSERT_NE(catalogue_->GetPlayedQuestionIds("history"), nullptr) << "the entry stays";
  EXPECT_TRUE(Played("history").empty());

  // 250 is capped to 100, the size of the id pool 0..99; a larger count could not be filled with
  // distinct ids. The needed count is absent from this object and comes out as 100.
  const auto capped = CategoryInfo::Parse(
      platform::Json::ParseObject(R"({"category": "x", "current_value": 250})"));
  EXPECT_EQ(capped.QuestionSeenCount, 100);
  EXPECT_EQ(capped.QuestionCountForCooldown, 100);
}

TEST_F(QuizCategoryCooldownTest, DailyReset_ClearsTheListsAtTheFirstTickAfterMidnightUtc) {
  StartAppClock(DateTime(2026, 5, 10, 23, 59, 57));
  // Playing a question also stamps the date, and the reset depends on that stamp.
  catalogue_->SetCategoryQuestionIdPlayed("history", 3);
  EXPECT_EQ(catalogue_->CategoryQuestionsStateDateUtc, DateTime(2026, 5, 10));
  // The check follows each step, so it also covers the frame that reaches midnight: the lists are
  // cleared by the clock's next tick, not by the frame itself.
  while (TimeController::CurrentServerUTCTime() < DateTime(2026, 5, 11)) {
    Eng().StepFrames(1);
    ASSERT_EQ(catalogue_->GetNumberOfCategoryQuestionsPlayed("history"), 1)
        << "cleared before midnight";
  }
  // Just over a second, enough for that next tick to run.
  Eng().Advance(1.1);
  EXPECT_EQ(catalogue_->GetNumberOfCategoryQuestionsPlayed("history"), 0);
  EXPECT_EQ(catalogue_->CategoryQuestionsStateDateUtc, DateTime(2026, 5, 11));
}

TEST_F(QuizCategoryCooldownTest, PlayedQuestions_NewDayClearsFirstAndNoTimeStampsNoDate) {
  // The app clock has no time yet: the id counts, no date is stamped, so no reset can follow.
  ASSERT_EQ(TimeController::CurrentServerUTCTime(), TimeController::NullDateTime);
  // With no stamped date there is no older day to compare with, so the tick at 08:00 further down
  // must leave id 1 in place.
  catalogue_->SetCategoryQuestionIdPlayed("history", 1);
  EXPECT_EQ(catalogue_->CategoryQuestionsStateDateUtc, TimeController::NullDateTime);
  SetAppClock(DateTime(2026, 5, 10, 8, 0, 0));
  // Calls the tick handler by hand, because SetAppClock is used here without stepping any frames.
  catalogue_->HandleOnTickAction();
  EXPECT_EQ(Played("history"), (std::vector<int>{1}));

  catalogue_->SetCategoryQuestionIdPlayed("history", 2);
  EXPECT_EQ(catalogue_->CategoryQuestionsStateDateUtc, DateTime(2026, 5, 10));
  // The next day's first question comes before any tick: yesterday's lists go first.
  SetAppClock(DateTime(2026, 5, 11, 0, 0, 0, 5));
  // The new day is noticed inside this call, 5 ms after midnight. The clearing has to come before
  // the id is added, or 9 would be wiped with yesterday's lists.
  catalogue_->SetCategoryQuestionIdPlayed("science", 9);
  EXPECT_TRUE(Played("history").empty());
  EXPECT_EQ(Played("science"), (std::vector<int>{9}));
  EXPECT_EQ(catalogue_->CategoryQuestionsStateDateUtc, DateTime(2026, 5, 11));
}

TEST_F(QuizCategoryCooldownTest, LastPlayed_FillsFromTheUnlockedCategoriesAndMovesToTheFront) {
  // Asking for the list fills it when it is empty. The reference is kept so that later updates can
  // be seen through it without another call.
  auto& list = catalogue_->GetListOfLastPlayedQuizCategories();
  ASSERT_EQ(list.size(), 3u);  // free, history, science
  EXPECT_EQ(list[0]->ID, "free");
  EXPECT_EQ(&catalogue_->GetListOfLastPlayedQuizCategories(), &list) << "the live list";

  // "science" is already in the list, so it moves from the back to the front and the size stays 3.
  catalogue_->UpdateListOfLastPlayedQuizCategories(Category("science"));
  EXPECT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0]->ID, "science");
  EXPECT_TRUE(
      Logged("QuizCategoryController.UpdateListOfLastPlayedQuizCategories() added science as last "
             "played category!"));
}

TEST_F(QuizCategoryCooldownTest, SavedLists_ComeBackAfterARelaunch) {
  SetAppClock(DateTime(2026, 5, 10, 12, 0, 0));
  // The getter is not called before these updates, so the list holds just the categories added
  // here and "free" is absent from the saved text.
  catalogue_->UpdateListOfLastPlayedQuizCategories(Category("history"));
  catalogue_->UpdateListOfLastPlayedQuizCategories(catalogue_->GetQuizCategoryById("tutorial"));
  catalogue_->UpdateListOfLastPlayedQuizCategories(Category("science"));
  catalogue_->SetCategoryQuestionIdPlayed("history", 4);
  catalogue_->SetCategoryQuestionIdPlayed("history", 2);
  catalogue_->SaveValues();
  // Categories are saved most recent first, while question ids keep the order in which they were
  // played. The date stamp is 00:00 UTC of May 10, not the 12:00 on the clock.
  EXPECT_EQ(platform::PlayerPrefs::GetString("LastPlayedQuizCategories"),
            R"(["science","tutorial","history"])");
  EXPECT_EQ(platform::PlayerPrefs::GetString("LastPlayedCategoryQuestionsSave"),
            R"({"LastPlayedCategoryQuestions":[{"categoryId":"history","questionIds":[4,2]}],)"
            R"("CategoryQuestionsStateDateUtcUnixstamp":1778371200})");
  ASSERT_TRUE(platform::PlayerPrefs::Save());

  // The catalogue has to be loaded again before the lists are read, because saved ids are turned
  // back into category objects.
  Relaunch();
  LoadCatalogue();
  const auto& list = catalogue_->GetListOfLastPlayedQuizCategories();
  ASSERT_EQ(list.size(), 2u) << "the tutorial pseudo-category is dropped";
  // Compared with categories looked up after the relaunch, so the entries must be objects of the
  // new catalogue.
  EXPECT_EQ(list[0], Category("science"));
  EXPECT_EQ(list[1], Category("history"));
  EXPECT_EQ(Played("history"), (std::vector<int>{4, 2}));
  EXPECT_EQ(catalogue_->CategoryQuestionsStateDateUtc, DateTime(2026, 5, 10));
}

TEST_F(QuizCategoryCooldownTest, SavedPlayedIds_LoadEachIdOncePerCategoryInTheSavedOrder) {
  // A long list of a busy day: ids 0..14999, then each of them again.
  std::string longList;
  std::vector<int> distinct;
  // 30000 entries with 15000 distinct ids: the second half repeats the first, so each of those ids
  // must be recognised as already held.
  for (int i = 0; i < 30000; ++i) {
    longList += (i ? "," : "") + std::to_string(i % 15000);
    if (i < 15000) distinct.push_back(i);
  }
  // For "history", 4 and 2 are taken, the second 4 is dropped, "x" is skipped as it is no number,
  // 7 is taken and the last two are repeats, which leaves 4, 2, 7.
  platform::PlayerPrefs::SetString(
      "LastPlayedCategoryQuestionsSave",
      R"({"LastPlayedCategoryQuestions":[{"categoryId":"history","questionIds":[4,2,4,"x",7,2,4]},)"
      R"({"categoryId":"science","questionIds":[2,4,2]},)"
      R"({"categoryId":"free","questionIds":[)" +
          longList + R"(]}],"CategoryQuestionsStateDateUtcUnixstamp":1778371200})");
  // Ids up to 14999 are kept, so loading does not apply the 0..99 range used when filling up to a
  // server count.
  catalogue_->LoadCategoryPlayedQuestions();
  EXPECT_EQ(Played("history"), (std::vector<int>{4, 2, 7}));
  EXPECT_EQ(Played("science"), (std::vector<int>{2, 4})) << "another category's ids count anew";
  EXPECT_EQ(Played("free"), distinct);
}

TEST_F(QuizCategoryCooldownTest, Reconcile_FillsWithDistinctIdsFromTheWholePoolAndShrinksToASubset) {
  SetAppClock(DateTime(2026, 5, 10, 12, 0, 0));
  // One real id is placed first, to show that filling the pool keeps it at the front and does not
  // draw it again.
  catalogue_->SetCategoryQuestionIdPlayed("history", 42);
  // Grown to the whole pool, the list is exactly the ids 0..99, each once.
  catalogue_->SetNumberOfCategoryQuestionsSeen("history", 100);
  std::vector<int> all = Played("history");
  ASSERT_EQ(all.size(), 100u);
  EXPECT_EQ(all[0], 42);
  // After sorting, position and id must match, which proves in one pass that none of the 100 ids
  // is missing or doubled.
  std::sort(all.begin(), all.end());
  for (int id = 0; id < 100; ++id) EXPECT_EQ(all[static_cast<size_t>(id)], id);
  for (int id = 0; id < 100; ++id) EXPECT_FALSE(catalogue_->IsQuestionPlayable("history", id));

  // Shrunk, it keeps ids it held; grown again, it adds only ids it lacks.
  const std::vector<int> before = Played("history");
  catalogue_->SetNumberOfCategoryQuestionsSeen("history", 30);
  const std::vector<int> shrunk = Played("history");
  ASSERT_EQ(shrunk.size(), 30u);
  EXPECT_EQ(std::set<int>(shrunk.begin(), shrunk.end()).size(), 30u);
  for (int id : shrunk) EXPECT_NE(std::find(before.begin(), before.end(), id), before.end());
  catalogue_->SetNumberOfCategoryQuestionsSeen("history", 60);
  const std::vector<int> regrown = Played("history");
  ASSERT_EQ(regrown.size(), 60u);
  // The 30 kept ids must lead in unchanged order, and the other 30 are appended behind them.
  EXPECT_TRUE(std::equal(shrunk.begin(), shrunk.end(), regrown.begin()));
  EXPECT_EQ(std::set<int>(regrown.begin(), regrown.end()).size(), 60u);
  for (int id : regrown) EXPECT_TRUE(id >= 0 && id < 100);
}

}  // namespace
