// What the activities controller does between two answers: finished quizzes counted on the quiz
// tasks, the open-tasks reminder once start-up has finished, the reloads after a task video and
// after a day change in the background (against a loopback backend), and the update stamp that
// only a set clock writes, and the reload after a booked daily task's reward.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/AppStartController.h"
#include "core/GameState.h"
#include "core/TimeController.h"
#include "engine/GameObject.h"
#include "offers/ActivitiesController.h"
#include "offers/FyberController.h"
#include "offers/OfferwallController.h"
#include "platform/PlayerPrefs.h"
#include "quiz/QuizController.h"
#include "quiz/QuizQuestion.h"
#include "server/ActivitiesResponseParser.h"
#include "server/ActivitiesServerCommunicationController.h"
#include "server/PreOfferwallServerCommunicationController.h"
#include "tests/server/BackendTestPeer.h"
#include "ui/UIController.h"
#include "ui/UIFeedbackController.h"

namespace {

using namespace com::ondrel::Velmora;
namespace UI = com::ondrel::Velmora::UI;  // not the OpenSSL type of that name
using Offerwall::ActivitiesController;
using Offerwall::DailyTaskType;
using Offerwall::VideoAdSource;
using platform::DateTime;
using QuizState = Quiz::QuizController::QuizState;
using UI::FeedbackScreenType;

// Both lists hold a history quiz task, at 1 of 3 and at 4 of 20, so one quiz can be seen to count
// twice. Science exists only as a daily task, and the reward task is done from the start.
constexpr const char* kTasks = R"({"status": 200, "data": {
  "daily_tasks": [
    {"type": "quiz", "category": "history", "completed": 1, "count": 3},
    {"type": "quiz", "category": "science", "completed": 0, "count": 1},
    {"type": "daily_reward", "completed": 1, "count": 1}],
  "monthly_tasks": [
    {"type": "monthly_quiz", "category": "history", "completed": 4, "count": 20},
    {"type": "monthly_video", "completed": 0, "count": 10}]}})";

// Runs the real controllers on one object against a loopback backend. Tests bring in task lists
// through Handle, raise the static events that other controllers would raise, and then look at the
// tasks, the requests the backend received and the dialogs that opened.
class ActivitiesBetweenAnswersTest : public backend_test::BackendTestBase {
 protected:
  void SetUp() override {
    BackendTestBase::SetUp();
    // A fixed clock lets stamps be compared exactly; tests that need another day set it again.
    TimeController::CurrentUTCTimeLegacy = DateTime(2026, 6, 15, 12, 0, 0);
    auto& root = SceneRef().CreateGameObject("Offers");
    AddBalancing(root);
    root.AddComponent<GameState>().UserIdFromServer = 7;
    root.AddComponent<Scripts::Server::ActivitiesServerCommunicationController>();
    root.AddComponent<Scripts::Server::PreOfferwallServerCommunicationController>();
    feedback_ = &root.AddComponent<UI::UIFeedbackController>();
    root.AddComponent<UI::UIController>();
    offers_ = &root.AddComponent<Offerwall::OfferwallController>();
    activities_ = &root.AddComponent<ActivitiesController>();
    // Both addresses get an answer up front, so a reload set off by a test can run to its end.
    peer_.Answer("GET", "/api/activities", 200, kTasks);
    peer_.Answer("GET", "/api/offer/list", 200, R"({"status": 200, "data": {}})");
    subscriptions_ += UI::UIFeedbackController::OnFeedbackScreenOpened.Subscribe(
        [this](const UI::FeedbackScreenDataPtr& data) { dialogs_.push_back(data->Type); });
  }
  // The flag is static and would otherwise carry over into the next test.
  void TearDown() override { AppStartController::SetAppStartFinishedForTests(false); }

  // Parses the text and hands it straight to the controller, so loading a list this way adds
  // nothing to the request count.
  void Handle(const char* text) {
    activities_->HandleOnActivitiesResponse(Scripts::Server::ActivitiesResponseParser::ParseServerResponse(text));
  }
  // An empty category raises the event with a null question, which the controller has to cope
  // with.
  static void QuizState(QuizState state, const std::string& category) {
    Quiz::QuizQuestionPtr question;
    if (!category.empty()) {
      question = std::make_shared<Quiz::QuizQuestion>();
      question->SetCategoryId(category);
    }
    Quiz::QuizController::OnQuizStateChanged.Raise(state, question);
  }
  // Counts by path over all requests since they were last cleared, so the result adds up across
  // the cases of a test.
  size_t Sent(const std::string& path) const {
    size_t n = 0;
    for (const auto& r : peer_.Requests())
      if (r.path == path) ++n;
    return n;
  }
  // Monthly quiz tasks have the same type as daily ones after parsing, so the flag picks the list.
  // -1 stands for no such task, which keeps it apart from a task at 0.
  int Count(DailyTaskType type, bool monthly, const std::string& category) const {
    for (const auto& t : monthly ? activities_->GetMonthlyTasksList() : activities_->GetDailyTasksList())
      if (t->Type == type && t->Category == category) return t->CompletedCount();
    return -1;
  }

  UI::UIFeedbackController* feedback_ = nullptr;
  Offerwall::OfferwallController* offers_ = nullptr;
  ActivitiesController* activities_ = nullptr;
  std::vector<FeedbackScreenType> dialogs_;
  engine::Subscriptions subscriptions_;
};

TEST_F(ActivitiesBetweenAnswersTest, AFinishedQuizCountsOnceOnTheDailyAndTheMonthlyTaskOfItsCategory) {
  Handle(kTasks);
  int updates = 0;
  auto counted = Offerwall::DailyTask::OnDailyTaskUpdated.Subscribe([&](Offerwall::DailyTask&) { ++updates; });

  // Daily history goes from 1 to 2 and monthly history from 4 to 5, while science stays at 0.
  QuizState(QuizState::Finish, "history");
  EXPECT_EQ(Count(DailyTaskType::Quiz, false, "history"), 2);
  EXPECT_EQ(Count(DailyTaskType::Quiz, true, "history"), 5);
  EXPECT_EQ(Count(DailyTaskType::Quiz, false, "science"), 0);
  EXPECT_EQ(updates, 2) << "open tiles hear both";

  // Only the finish counts, and only with the question that names the category.
  QuizState(QuizState::AppOffer, "history");
  QuizState(QuizState::ShowCorrectResult, "history");
  QuizState(QuizState::Finish, "");
  EXPECT_EQ(Count(DailyTaskType::Quiz, false, "history"), 2);

  // A daily task the quiz answer finished already stays done; the monthly one still counts.
  activities_->GetDailyQuizTaskOfCategory("science")->Finish();
  // The count starts again, so it covers just the quiz that follows. There is no monthly science
  // task in this list, so with the daily one done nothing is left to update.
  updates = 0;
  QuizState(QuizState::Finish, "science");
  EXPECT_EQ(Count(DailyTaskType::Quiz, false, "science"), 1);
  EXPECT_EQ(updates, 0);
  EXPECT_EQ(peer_.RequestCount(), 0u) << "nothing is sent";
}

// A reminder needs an open daily task, the home screen, no dialog in the way and enough time since
// the last one. The rows vary one condition at a time from the case that is due, and 9999 against
// 10000 hours marks the exact limit.
TEST_F(ActivitiesBetweenAnswersTest, TheReminderOpensOnceOnTheHomeScreenWhileADailyTaskIsOpen) {
  struct Case {
    const char* name;
    const char* answer;
    bool dialogOpen;
    UI::UIController::GameScreen screen;
    int hoursSinceLast;  // -1: never shown
    bool reminded;
  } cases[] = {
      {"Due", kTasks, false, UI::UIController::GameScreen::HomeScreen, -1, true},
      {"DueAgain", kTasks, false, UI::UIController::GameScreen::HomeScreen, 10000, true},
      {"TooSoon", kTasks, false, UI::UIController::GameScreen::HomeScreen, 9999, false},
      {"DialogOpen", kTasks, true, UI::UIController::GameScreen::HomeScreen, -1, false},
      {"LegalScreen", kTasks, false, UI::UIController::GameScreen::Legal, -1, false},
      {"AllDone",
       R"({"status": 200, "data": {"daily_tasks": [{"type": "invite", "completed": 1, "count": 1}]}})", false,
       UI::UIController::GameScreen::HomeScreen, -1, false},
  };
  // Taken once for all cases, since advancing the engine does not move this clock.
  const DateTime now = TimeController::CurrentServerUTCTime();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A dialog left open by the case before would hold back the reminder, so it is closed and its
    // type reset before this case opens its own.
    feedback_->CloseFeedbackScreenRemotely(feedback_->CurrentFeedbackScreenType());
    feedback_->ResetCurrentFeedbackScreenType();
    if (c.dialogOpen) feedback_->OpenFeedbackScreen(FeedbackScreenType::ServerError);
    UI::UIController::OpenScreen(c.screen);
    Eng().Advance(1.0);
    Handle(c.answer);
    const DateTime last = c.hoursSinceLast < 0 ? TimeController::NullDateTime
                                               : now - platform::TimeSpan::FromHours(c.hoursSinceLast);
    // Never shown is set up as a missing key, which reads back as NullDateTime, so the comparison
    // at the end works for both kinds of case.
    if (c.hoursSinceLast < 0)
      platform::PlayerPrefs::DeleteKey(ActivitiesController::LastDailyTaskReminderKey);
    else
      ActivitiesController::SetLastDailyTaskReminderDateTimeUtc(last);
    // Cleared only now, because the dialog opened as part of the set-up is recorded here too.
    dialogs_.clear();

    AppStartController::OnAppStartFinished.Raise();
    if (c.reminded) {
      EXPECT_EQ(dialogs_, (std::vector<FeedbackScreenType>{FeedbackScreenType::DailyTasksAvailable}));
      // Showing the reminder stamps the time, which starts the next waiting period. When nothing
      // is shown the old stamp has to stay, or a blocked reminder would be put off as well.
      EXPECT_EQ(ActivitiesController::LastDailyTaskReminderDateTimeUtc(), now);
    } else {
      EXPECT_TRUE(dialogs_.empty());
      EXPECT_EQ(ActivitiesController::LastDailyTaskReminderDateTimeUtc(), last);
    }
  }
}

TEST_F(ActivitiesBetweenAnswersTest, ATaskVideoReloadsActivitiesAndFinishedOffersTwoSecondsLater) {
  auto& fyber = SceneRef().CreateGameObject("Fyber").AddComponent<Quiz::FyberController>();
  // Only videos watched for a daily or monthly task lead to a reload; an ordinary video ad changes
  // no task.
  const struct {
    VideoAdSource usage;
    size_t reloads;
  } cases[] = {{VideoAdSource::VideoAd, 0}, {VideoAdSource::EnergyDailyTask, 1}, {VideoAdSource::VideoMonthly, 1}};
  // Requests are not cleared between cases, so the expected number grows: 0, then 1, then 2.
  size_t expected = 0;
  for (const auto& c : cases) {
    fyber.SetLastVideoUsage(c.usage);
    Quiz::FyberController::OnVideoAdFinished.Raise();
    Eng().Advance(1.9);
    // Transfers already under way are finished first, so a request sent too early would show up in
    // the count.
    ASSERT_TRUE(DrainTransfers());
    EXPECT_EQ(Sent("/api/activities"), expected) << "not before 2 s";
    // 1.9 + 0.2 s passes the delay of 2 s, and Settle then lets the answers come in.
    Eng().Advance(0.2);
    Settle();
    expected += c.reloads;
    EXPECT_EQ(Sent("/api/activities"), expected) << static_cast<int>(c.usage);
    EXPECT_EQ(Sent("/api/offer/list"), expected) << static_cast<int>(c.usage);
  }
  EXPECT_TRUE(Logged("VideoAd finished, updating Activities now!"));
}

TEST_F(ActivitiesBetweenAnswersTest, ResumingOnALaterDayReloadsTheActivitiesOnce) {
  // Stamps the list with noon of the 15th, the day the cases below are measured against.
  Handle(kTasks);
  EXPECT_EQ(ActivitiesController::LastActivitiesUpdateDateTimeUtc(), DateTime(2026, 6, 15, 12, 0, 0));
  // The next-day case has to come last: its answer moves the stamp to the 16th, and the request
  // counts add up over the cases. One second before and one second after midnight show that the
  // calendar day decides, not the hours gone by.
  const struct {
    const char* name;
    bool startUpFinished;
    DateTime now;
    bool online;
    size_t requests;
  } cases[] = {
      {"BeforeStartUpFinished", false, DateTime(2026, 6, 16, 0, 0, 1), true, 0},
      {"SameDay", true, DateTime(2026, 6, 15, 23, 59, 59), true, 0},
      {"Offline", true, DateTime(2026, 6, 16, 0, 0, 1), false, 0},
      {"NextDay", true, DateTime(2026, 6, 16, 0, 0, 1), true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AppStartController::SetAppStartFinishedForTests(c.startUpFinished);
    TimeController::CurrentUTCTimeLegacy = c.now;
    platform::Reachability::Force(c.online ? platform::NetworkReachability::ReachableViaLocalAreaNetwork
                                           : platform::NetworkReachability::NotReachable);
    // Pausing and resuming stands for the app going to the background and coming back; the check
    // for a new day happens on the return.
    Eng().SetPaused(true);
    Eng().SetPaused(false);
    Settle();
    EXPECT_EQ(Sent("/api/activities"), c.requests);
    // Without a connection no request is sent, and the user gets the connection dialog instead.
    if (!c.online) {
      EXPECT_EQ(feedback_->CurrentFeedbackScreenType(), FeedbackScreenType::InternetConnectionLost);
    }
  }
  EXPECT_TRUE(Logged(
      "Activities became outdated while the app was active in background during the day change, update them now!"));
  // The reload's answer stamps the new day, so a second resume that day asks nothing.
  EXPECT_EQ(ActivitiesController::LastActivitiesUpdateDateTimeUtc(), DateTime(2026, 6, 16, 0, 0, 1));
  Eng().SetPaused(true);
  Eng().SetPaused(false);
  Settle();
  EXPECT_EQ(Sent("/api/activities"), 1u);
}

TEST_F(ActivitiesBetweenAnswersTest, AnAnswerBeforeTheClockIsSetLeavesTheUpdateStampUnset) {
  // Thirty seconds past the null time is a clock that runs but has not been set. A stamp from it
  // would be meaningless, so none is written, not even a key in the preferences.
  TimeController::CurrentUTCTimeLegacy = TimeController::NullDateTime + platform::TimeSpan::FromSeconds(30);
  Handle(kTasks);
  EXPECT_EQ(ActivitiesController::LastActivitiesUpdateDateTimeUtc(), TimeController::NullDateTime);
  EXPECT_FALSE(platform::PlayerPrefs::HasKey(ActivitiesController::LastActivitiesUpdateKey));
  EXPECT_TRUE(ActivitiesController::LoadedInitialActivities);
}

// A daily task's reward booked by the server (a friend joined, the app was rated, the daily
// quiz was played) arrives as a finished offer; the task list is reloaded with it, so the task's
// tile turns done without waiting for the next day or start.
TEST_F(ActivitiesBetweenAnswersTest, ABookedDailyTaskRewardReloadsTheTasksSoTheTileTurnsDone) {
  // The open list is handed to the controller directly, while the backend answers with the
  // finished one. The task can therefore turn done only through a real reload.
  constexpr const char* kInviteOpen = R"({"status": 200, "data": {
    "daily_tasks": [{"type": "invite", "completed": 0, "count": 1}]}})";
  constexpr const char* kInviteDone = R"({"status": 200, "data": {
    "daily_tasks": [{"type": "invite", "completed": 1, "count": 1, "done": true}]}})";
  const struct {
    const char* name;
    const char* transactions;
    size_t reloads;
  } cases[] = {
      {"NoTransaction", R"([])", 0},
      {"OtherOffer",
       R"([{"transactionId": "f1", "amount": 30, "type": "fyber", "currency": "coins"}])", 0},
      {"InviteTask",
       R"([{"transactionId": "i1", "amount": 100, "type": "daily_task", "sub_type": "invite", "currency": "coins"}])",
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, so here the counts belong to one case alone.
    peer_.Server().ClearRequests();
    peer_.Answer("GET", "/api/activities", 200, kInviteDone);
    peer_.Answer("GET", "/api/offer/list", 200,
                 std::string(R"({"status": 200, "data": {"transactions": )") + c.transactions +
                     R"(, "user": {"coins": 100}}})");
    // Puts the task back to open, whatever the case before left behind.
    Handle(kInviteOpen);
    ASSERT_EQ(activities_->GetDailyTasksList().size(), 1u);
    ASSERT_FALSE(activities_->GetDailyTasksList().front()->IsDone);
    offers_->CheckFinishedOffers();
    Settle();
    Settle();  // the reload is asked for by the finished-offer answer
    EXPECT_EQ(Sent("/api/offer/list"), 1u);
    EXPECT_EQ(Sent("/api/activities"), c.reloads);
    ASSERT_EQ(activities_->GetDailyTasksList().size(), 1u);
    // The task is done exactly when a reload took place. Coins from another offer bring no reload
    // and leave it open.
    EXPECT_EQ(activities_->GetDailyTasksList().front()->IsDone, c.reloads > 0);
  }
}

}  // namespace
