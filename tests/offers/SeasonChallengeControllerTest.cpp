// The season challenge's registration answer end to end through the activities channel against a
// loopback backend, which season row counts as running on the app clock, its dates, and the
// participation flag each activities answer sets.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Balancing.h"
#include "core/GameState.h"
#include "core/Helpers.h"
#include "core/TimeController.h"
#include "engine/GameObject.h"
#include "offers/ActivitiesController.h"
#include "offers/SeasonChallengeController.h"
#include "platform/PlayerPrefs.h"
#include "quiz/QuizCategoryController.h"
#include "server/ActivitiesServerCommunicationController.h"
#include "tests/server/BackendTestPeer.h"
#include "ui/FeedbackScreenType.h"
#include "ui/UIFeedbackController.h"

namespace {

using namespace com::ondrel::Velmora;
namespace UI = com::ondrel::Velmora::UI;  // not the OpenSSL type of that name
using Offerwall::SeasonChallengeController;
using platform::DateTime;
using UI::FeedbackScreenType;

// Drives season registration, season lookup and participation updates with a hand-set clock and a
// small list of season rows. Registration goes out through the activities channel to the test
// peer, and its answer shows up in the static participation flag, in PlayerPrefs and in the
// dialogs recorded from OnFeedbackScreenOpened. The lookup and date tests call the controller's
// static functions directly, while the participation tests raise the activities event themselves.
// The clock has to be set before each call, because it decides which row is running and which year
// its dates fall in.
constexpr const char* kRegistrationPath = "/api/seasons/challenges/participates";

// Builds a row from the fields that decide when it runs and how it is titled; the rest keep their
// defaults. An endDay of -1 stands for the last day of the month, so Season(6, 10, -1, ...) covers
// 10 to 30 June.
SeasonChallengeData Season(int month, int startDay, int endDay, std::string category,
                           std::string title) {
  SeasonChallengeData row;
  row.MonthNumber = month;
  row.StartDayNumber = startDay;
  row.EndDayNumber = endDay;
  row.QuizCategoryId = std::move(category);
  row.TitleLocaKey = std::move(title);
  return row;
}

class SeasonChallengeControllerTest : public backend_test::BackendTestBase {
 protected:
  void SetUp() override {
    BackendTestBase::SetUp();
    auto& root = SceneRef().CreateGameObject("Offers");
    balancing_ = &AddBalancing(root);
    // June from the 10th to the month's end; a later row for the same days is never reached.
    balancing_->SeasonChallenges = {Season(6, 10, -1, "history", "Season.June.Title"),
                                    Season(6, 1, 30, "history", "Season.June.Second"),
                                    Season(7, 1, -1, "science", "Season.July.Title")};
    root.AddComponent<GameState>().UserIdFromServer = 7;
    channel_ = &root.AddComponent<Scripts::Server::ActivitiesServerCommunicationController>();
    // Only "history" enters the catalogue. The July row asks for "science" and so can't become
    // active, which the tests below use as a month with a row but no running season.
    auto& catalogue = root.AddComponent<QuizCategory::QuizCategoryController>();
    auto history = std::make_shared<QuizCategory::QuizCategoryData>();
    history->ID = "history";
    catalogue.AddQuizCategory(history);
    root.AddComponent<UI::UIFeedbackController>();
    // The lambda holds this, so the subscription must not outlive the fixture.
    subscriptions_ += UI::UIFeedbackController::OnFeedbackScreenOpened.Subscribe(
        [this](const UI::FeedbackScreenDataPtr& data) { dialogs_.push_back(data); });
  }

  // Reduces the recorded dialogs to their types, in the order they opened, so a test can compare
  // the whole sequence at once, including that none opened.
  std::vector<FeedbackScreenType> DialogTypes() const {
    std::vector<FeedbackScreenType> types;
    for (const auto& d : dialogs_) types.push_back(d->Type);
    return types;
  }

  Balancing* balancing_ = nullptr;
  Scripts::Server::ActivitiesServerCommunicationController* channel_ = nullptr;
  std::vector<UI::FeedbackScreenDataPtr> dialogs_;
  // Declared after dialogs_ and therefore destroyed before it, so the callback's target still
  // exists when the subscriptions go.
  engine::Subscriptions subscriptions_;
};

// One backend answer and what must follow from it. The name becomes part of the test's name, so it
// has to be unique and may hold only letters, digits and underscores. The clock is at now both
// when the request is sent and when its answer is handled.
struct RegistrationCase {
  const char* name;
  int code;
  const char* answer;
  DateTime now;
  bool participatingAfter;
  std::vector<FeedbackScreenType> dialogs;
};

class RegistrationAnswerTest : public SeasonChallengeControllerTest,
                               public ::testing::WithParamInterface<RegistrationCase> {};

TEST_P(RegistrationAnswerTest, SuccessMarksThePlayerAndOpensTheSeasonsDialogOthersAServerError) {
  const RegistrationCase& c = GetParam();
  TimeController::CurrentUTCTimeLegacy = c.now;
  platform::PlayerPrefs::SetString("PayoutEmail", "a@b.c");
  // The answer is queued before sending, so it is ready when the request reaches the peer.
  peer_.Answer("POST", kRegistrationPath, c.code, c.answer);
  channel_->SendSeasonChallengeRegistration();
  Settle();

  ASSERT_EQ(peer_.RequestCount(), 1u);
  // The address comes from the stored PayoutEmail and is form-encoded, which turns the @ into %40.
  EXPECT_EQ(peer_.LastRequest().body, "email=a%40b.c");
  EXPECT_EQ(SeasonChallengeController::IsParticipatingInMonthlyChallenge(), c.participatingAfter);
  // The flag is checked a second time in PlayerPrefs itself. The fallback false makes a missing
  // key equal to a stored false, so the refused cases pass whether or not anything was written.
  EXPECT_EQ(platform::PlayerPrefs::GetBool("IsParticipatingInMonthlyChallenge", false),
            c.participatingAfter)
      << "stored at once";
  // An assert, because the title check below reads the first recorded dialog.
  ASSERT_EQ(DialogTypes(), c.dialogs);
  if (!c.dialogs.empty() && c.dialogs[0] == FeedbackScreenType::SeasonChallengeRegisterSuccess) {
    EXPECT_EQ(dialogs_[0]->TitleKey.Key, "Season.June.Title");
  }
}

// The outcome is the boolean inside data; the outer status of 200 also comes with a refusal.
constexpr const char* kSuccess = R"({"status": 200, "data": {"success": true}})";

// Only a real JSON true counts as success: false, a missing field and the text "true" all end in
// ServerError, just like a failed request. In SuccessAfterSeason the clock is one second into
// July. The June rows are over and the July row lacks its category, so the flag is set but there
// is no season whose title a dialog could show.
INSTANTIATE_TEST_SUITE_P(
    Answers, RegistrationAnswerTest,
    ::testing::Values(
        RegistrationCase{"SuccessInSeason",
                         200,
                         kSuccess,
                         DateTime(2026, 6, 15, 12, 0, 0),
                         true,
                         {FeedbackScreenType::SeasonChallengeRegisterSuccess}},
        // The season ended while the answer was under way: the flag, but no dialog.
        RegistrationCase{
            "SuccessAfterSeason", 200, kSuccess, DateTime(2026, 7, 1, 0, 0, 1), true, {}},
        RegistrationCase{"Refused",
                         200,
                         R"({"status": 200, "data": {"success": false}})",
                         DateTime(2026, 6, 15, 12, 0, 0),
                         false,
                         {FeedbackScreenType::ServerError}},
        RegistrationCase{"NoSuccessField",
                         200,
                         R"({"status": 200, "data": {}})",
                         DateTime(2026, 6, 15, 12, 0, 0),
                         false,
                         {FeedbackScreenType::ServerError}},
        RegistrationCase{"SuccessAsText",
                         200,
                         R"({"status": 200, "data": {"success": "true"}})",
                         DateTime(2026, 6, 15, 12, 0, 0),
                         false,
                         {FeedbackScreenType::ServerError}},
        RegistrationCase{"RequestFailed",
                         500,
                         R"({"status": 9999})",
                         DateTime(2026, 6, 15, 12, 0, 0),
                         false,
                         {FeedbackScreenType::ServerError}}),
    [](const auto& info) { return std::string(info.param.name); });

// The first row that passes every check wins. On 9 June the row from the 10th does not match yet,
// so the second one, from the 1st to the 30th, is found; from the 10th both match and the first is
// taken. The last day counts in full, as 30 June 23:00 shows, and rows carry no year, so 2031
// behaves like 2026.
TEST_F(SeasonChallengeControllerTest, ActiveSeason_FollowsTheMonthDaysSwitchesAndCatalogue) {
  struct Case {
    DateTime now;
    const char* title;  // nullptr: none
  } cases[] = {
      {DateTime(2026, 6, 9, 23, 59, 59), "Season.June.Second"},  // before the first row's days
      {DateTime(2026, 6, 10), "Season.June.Title"},
      {DateTime(2031, 6, 30, 23, 0, 0), "Season.June.Title"},  // every year
      {DateTime(2026, 7, 15), nullptr},  // its category is not in the catalogue
      {DateTime(2026, 8, 1), nullptr},
  };
  for (const auto& c : cases) {
    TimeController::CurrentUTCTimeLegacy = c.now;
    const SeasonChallengeData* season = SeasonChallengeController::GetActiveSeasonChallenge();
    if (!c.title) {
      EXPECT_EQ(season, nullptr) << c.now.Month() << "/" << c.now.Day();
      continue;
    }
    // An assert, because the next line dereferences the season.
    ASSERT_NE(season, nullptr) << c.now.Month() << "/" << c.now.Day();
    EXPECT_EQ(season->TitleLocaKey, c.title);
  }

  TimeController::CurrentUTCTimeLegacy = DateTime(2026, 6, 15);
  // Switching off one row only skips it, and the search goes on to the next row for the same day.
  // The general switch below ends the season for every row, though the second still matches 15
  // June.
  balancing_->SeasonChallenges[0].IsAvailable = false;
  ASSERT_NE(SeasonChallengeController::GetActiveSeasonChallenge(), nullptr);
  EXPECT_EQ(SeasonChallengeController::GetActiveSeasonChallenge()->TitleLocaKey,
            "Season.June.Second");
  balancing_->IsSeasonChallangeEnabled = false;
  EXPECT_EQ(SeasonChallengeController::GetActiveSeasonChallenge(), nullptr);
}

// What is stored before an activities answer, what the server says, and the month expected
// afterwards. The two "none" values make the test skip the matching setter, so the controller
// meets an untouched store.
struct ParticipationCase {
  const char* name;
  DateTime now;
  int storedMonth;           // -1: none
  DateTime storedUpdate;     // NullDateTime: none
  bool serverSaysJoined;
  int monthAfter;
};

class ParticipationUpdateTest : public SeasonChallengeControllerTest,
                                public ::testing::WithParamInterface<ParticipationCase> {};

// A new season (month or year) replaces the stored season; the flag then always follows the
// server, so a player who joined this season is never sent back to the join page.
TEST_P(ParticipationUpdateTest, EachAnswerStoresTheSeasonThenTakesTheServersFlag) {
  const ParticipationCase& c = GetParam();
  auto& controller = SceneRef().CreateGameObject("Season").AddComponent<SeasonChallengeController>();
  SceneRef().CreateGameObject("Activities").AddComponent<Offerwall::ActivitiesController>();
  TimeController::CurrentUTCTimeLegacy = c.now;
  if (c.storedMonth != -1) SeasonChallengeController::SetCurrentSeasonChallengeMonth(c.storedMonth);
  if (c.storedUpdate != TimeController::NullDateTime)
    SeasonChallengeController::SetCurrentSeasonUpdateDateTimeUtc(c.storedUpdate);
  // The flag starts as the opposite of the server's word, so the check below can pass only if the
  // answer changed it.
  SeasonChallengeController::SetIsParticipatingInMonthlyChallenge(!c.serverSaysJoined);

  // Raising the event directly stands in for a parsed server answer and reaches the controller
  // through its subscription.
  Offerwall::ActivitiesController::OnMonthlyTasksUpdated.Raise(c.serverSaysJoined);
  EXPECT_EQ(SeasonChallengeController::IsParticipatingInMonthlyChallenge(), c.serverSaysJoined);
  EXPECT_EQ(SeasonChallengeController::CurrentSeasonChallengeMonth(), c.monthAfter);
  // The update time moves to the clock's time in each case, even when the season is the same or
  // none is running, and is stored as Unix seconds.
  EXPECT_EQ(SeasonChallengeController::CurrentSeasonUpdateDateTimeUtc(), c.now);
  EXPECT_EQ(platform::PlayerPrefs::GetInt64("CurrentSeasonUpdateDateTimeUtc", 0),
            Scripts::Helpers::UnixTimestampFromDateTime(c.now));

  // A disabled controller hears no answer.
  controller.SetEnabled(false);
  // The opposite value is raised, so a controller that still listened would flip the flag and fail
  // the check.
  Offerwall::ActivitiesController::OnMonthlyTasksUpdated.Raise(!c.serverSaysJoined);
  EXPECT_EQ(SeasonChallengeController::IsParticipatingInMonthlyChallenge(), c.serverSaysJoined);
}

// SameSeasonLastYear has the same month 6 on both sides and differs only in the year of the last
// update, which is why that date is stored next to the month. In NoSeasonRunning, August has no
// row: the stored month stays 6, yet the server's flag is still taken.
INSTANTIATE_TEST_SUITE_P(
    Answers, ParticipationUpdateTest,
    ::testing::Values(
        ParticipationCase{"FirstAnswerEver", DateTime(2026, 6, 15), -1, TimeController::NullDateTime, true, 6},
        ParticipationCase{"NewMonthJoined", DateTime(2026, 6, 15), 5, DateTime(2026, 5, 20), true, 6},
        ParticipationCase{"NewMonthNotJoined", DateTime(2026, 6, 15), 5, DateTime(2026, 5, 20), false, 6},
        ParticipationCase{"SameSeasonLastYear", DateTime(2027, 6, 12), 6, DateTime(2026, 6, 20), true, 6},
        ParticipationCase{"SameSeason", DateTime(2026, 6, 20), 6, DateTime(2026, 6, 15), false, 6},
        ParticipationCase{"NoSeasonRunning", DateTime(2026, 8, 2), 6, DateTime(2026, 6, 15), true, 6}),
    [](const auto& info) { return std::string(info.param.name); });

// The year comes from the clock and the days are limited to that month's length: day 31 in
// February becomes 29 in 2028, a leap year, and 28 in 2026. A month of 14 becomes 12. Day 0
// becomes 1 even as the end, so only -1 means the month's last day.
TEST_F(SeasonChallengeControllerTest, SeasonDates_ClampToTheMonthOfTheClocksYear) {
  const struct {
    DateTime now;
    SeasonChallengeData row;
    DateTime start, end;
  } cases[] = {
      {DateTime(2026, 6, 15), Season(6, 10, -1, "history", ""), DateTime(2026, 6, 10), DateTime(2026, 6, 30)},
      {DateTime(2028, 1, 3), Season(2, 1, 31, "history", ""), DateTime(2028, 2, 1), DateTime(2028, 2, 29)},
      {DateTime(2026, 1, 3), Season(2, 30, 31, "history", ""), DateTime(2026, 2, 28), DateTime(2026, 2, 28)},
      {DateTime(2026, 1, 3), Season(14, 0, 0, "history", ""), DateTime(2026, 12, 1), DateTime(2026, 12, 1)},
      // A first day after the last is the last.
      {DateTime(2026, 6, 1), Season(6, 20, 10, "history", ""), DateTime(2026, 6, 10), DateTime(2026, 6, 10)},
  };
  for (const auto& c : cases) {
    TimeController::CurrentUTCTimeLegacy = c.now;
    EXPECT_EQ(SeasonChallengeController::StartDateTime(c.row), c.start) << c.row.MonthNumber;
    // The end is the midnight that begins the last day, not the moment the season stops. Code that
    // compares times with it must still count that whole day as running.
    EXPECT_EQ(SeasonChallengeController::EndDateTime(c.row), c.end) << c.row.MonthNumber;
  }
}

}  // namespace
