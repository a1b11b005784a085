// The start-up routine end to end under the test clock: the later subsystems' events are raised
// by the test, the tuning file is read from a temporary folder and backend requests go to a
// loopback peer that never answers (or to an address that fails at once).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/AppStartController.h"
#include "core/Balancing.h"
#include "core/GameState.h"
#include "core/InternetCheck.h"
#include "core/SaveController.h"
#include "engine/Engine.h"
#include "offers/ActivitiesController.h"
#include "offers/OfferwallController.h"
#include "platform/AppSettings.h"
#include "platform/Device.h"
#include "platform/Json.h"
#include "platform/PlayerPrefs.h"
#include "platform/Reachability.h"
#include "platform/SecureStorage.h"
#include "quiz/QuizCategoryController.h"
#include "quiz/QuizCategoryGenreController.h"
#include "quiz/TutorialController.h"
#include "server/ActivitiesServerCommunicationController.h"
#include "server/AnalyticsController.h"
#include "server/BaseResponseDataStruct.h"
#include "server/BannerServerCommunicationController.h"
#include "server/FacebookController.h"
#include "server/FirebaseController.h"
#include "server/OneSignalController.h"
#include "server/PreOfferwallServerCommunicationController.h"
#include "server/UserServerCommunicationController.h"
#include "tests/core/StartUpTestSupport.h"
#include "tests/platform/LoopbackServer.h"
#include "ui/DynamicBannerController.h"
#include "ui/UIController.h"
#include "ui/UIFeedbackController.h"
#include "ui/UIFeedbackScreen.h"

namespace {

using namespace com::ondrel::Velmora;
namespace UI = com::ondrel::Velmora::UI;  // not the OpenSSL type of that name
using CustomEnum::RequestType;
using Scripts::Server::ServerCommunicationController;
using Scripts::Server::UserServerCommunicationController;
using UI::FeedbackScreenType;
using UI::UIController;

// Builds the scene objects that start-up talks to, runs the coordinator on the test clock and
// judges it by its log lines, requests, dialogs and finish event. Settings, tuning and stored
// state are set before Build where the routine must find them from its first frame. After that a
// test waits for a gate's line with AdvanceToLine and lets later gates pass with ServicesReady,
// AnswerRegistration and AnswerGate, the steps that RunWholeStartUp chains. These lines are the
// expected order for a newly registered install outside the tutorial; other runs leave some out.
const std::vector<std::string> kAllGateLines = {
    "AppStart-Routine | Internet is connected", "AppStart-Routine | Balancing loaded",
    "AppStart-Routine | OneSignal initialized", "AppStart-Routine | Facebook initialized",
    "AppStart-Routine | Firebase connected",    "AppStart-Routine | Quiz Category Genres loaded",
    "AppStart-Routine | Quiz Category loaded",  "AppStart-Routine | Save Game loaded",
    "AppStart-Routine | Device ID loaded",      "AppStart-Routine | Player registered",
    "AppStart-Routine | Categories updated",    "AppStart-Routine | Finished offers loaded",
    "AppStart-Routine | Activities loaded",     "AppStart-Routine | Banner loaded",
};

// Offers a reachable network, a backend that holds its requests and an empty tuning file as the
// starting point. A test that needs something else overrides it before Build.
class AppStartTest : public startup_test::StartUpTestBase {
 protected:
  void SetUp() override {
    hold_ = backend_.MakeGate();
    // The handler shares ownership of the gate, so the gate outlives the fixture's pointer for as
    // long as a request waits on it. Once opened, a request gets a 503 and never a usable answer.
    auto held = [gate = hold_](const httplib::Request&, httplib::Response& res) {
      gate->Wait();
      res.status = 503;
    };
    backend_.Get(".*", held).Post(".*", held);
    ASSERT_TRUE(backend_.Start());
    // Lets the first gate pass whatever the network of the machine that runs the test.
    platform::Reachability::Force(platform::NetworkReachability::ReachableViaLocalAreaNetwork);
    SetBackend(backend_.Url("/api/"));
    platform::AppSettings::Set("balancingStorageUrl",
                               "file://" + (dir_ / "storage").string() + "/");
    // An empty object names no values, so start-up can load the file without any of them being
    // overridden.
    WriteTuning(platform::JsonValue::object());
  }

  // Writes both addresses, so requests go to the test's peer whichever of the two is read.
  void SetBackend(const std::string& url) {
    platform::AppSettings::Set("backendUrl", url);
    platform::AppSettings::Set("backendDebugUrl", url);
  }

  // The tuning file as the storage serves it: the object with apostrophes in a "data" text.
  void WriteTuning(const platform::JsonValue& tuning) {
    // {"ForceUpdate":true} becomes {'ForceUpdate':true}, which then fits in the outer object as
    // plain text. The swap is blind, so keep texts holding quotes or apostrophes out of the
    // tuning.
    std::string text = tuning.dump();
    for (char& c : text)
      if (c == '"') c = '\'';
    WriteFile("storage/velmora/cp/balancing.json", platform::JsonValue{{"data", text}}.dump());
  }

  // The main scene's components that start-up talks to, in the main scene's order.
  void Build(bool withTutorial = false) {
    auto& s = SceneRef();
    feedback_ =
        &s.CreateGameObject("UIFeedbackController").AddComponent<UI::UIFeedbackController>();
    // Replaces whatever screens the component came with by the three that these tests open, so a
    // dialog is found by its type alone.
    feedback_->feedbackScreens.clear();
    for (FeedbackScreenType type :
         {FeedbackScreenType::InternetConnectionLost, FeedbackScreenType::ForceAppUpdate,
          FeedbackScreenType::UserAccountNotFound}) {
      auto record = std::make_shared<UI::FeedbackScreenObject>();
      record->Name = UI::FeedbackScreenTypeName(type);
      record->FeedbackScreenData->Type = type;
      feedback_->feedbackScreens.push_back(record);
    }
    // The subscription is kept in a member, as are the two below, so that it lasts beyond this
    // method. A second Build in one test replaces the three.
    opened_ = UI::UIFeedbackController::OnFeedbackScreenOpened.Subscribe(
        [this](const UI::FeedbackScreenDataPtr& data) { openedDialogs_.push_back(data->Type); });
    s.CreateGameObject("Balancing").AddComponent<Balancing>();
    s.CreateGameObject("InternetCheck").AddComponent<InternetCheck>();
    s.CreateGameObject("AnalyticsController").AddComponent<Scripts::AnalyticsController>();
    s.CreateGameObject("FirebaseController").AddComponent<Scripts::FirebaseController>();
    s.CreateGameObject("FacebookController").AddComponent<Scripts::FacebookController>();
    auto& server = s.CreateGameObject("ServerCommunication");
    server.AddComponent<UserServerCommunicationController>();
    server.AddComponent<Scripts::Server::BannerServerCommunicationController>();
    server.AddComponent<Scripts::Server::ActivitiesServerCommunicationController>();
    server.AddComponent<Scripts::Server::PreOfferwallServerCommunicationController>();
    s.CreateGameObject("GameState").AddComponent<GameState>();
    s.CreateGameObject("SaveController").AddComponent<SaveController>();
    if (withTutorial)
      s.CreateGameObject("TutorialController").AddComponent<Tutorial::TutorialController>();
    s.CreateGameObject("QuizCategoryController")
        .AddComponent<QuizCategory::QuizCategoryController>();
    s.CreateGameObject("QuizCategoryGenreController")
        .AddComponent<QuizCategory::QuizCategoryGenreController>();
    s.CreateGameObject("OfferwallController").AddComponent<Offerwall::OfferwallController>();
    s.CreateGameObject("ActivitiesController").AddComponent<Offerwall::ActivitiesController>();
    s.CreateGameObject("DynamicBannerController").AddComponent<UI::DynamicBannerController>();
    // Comes after the components it waits for, so that they exist when its routine looks for them.
    coordinator_ = &s.CreateGameObject("AppStartController").AddComponent<AppStartController>();
    finished_ = AppStartController::OnAppStartFinished.Subscribe([this] { ++finishedCount_; });
    steps_ = Scripts::AnalyticsController::OnAnalyticsEvent.Subscribe(
        [this](const std::string& name, const platform::JsonValue& properties) {
          // Other analytics events pass through the same signal; only the start-up steps are kept,
          // in the order reported.
          if (name == "AppStart")
            stepReports_.push_back(platform::Json::GetString(properties, "Step"));
        });
  }

  // The limit is game time in seconds. The result is false when it runs out, which some tests
  // expect.
  bool AdvanceToLine(const std::string& line, double limit = 5) {
    return AdvanceUntil([&] { return Wrote(line); }, limit);
  }
  std::vector<std::string> GateLines() const { return LinesStartingWith("AppStart-Routine | "); }
  // Compares the full logged address, so the path must be spelled as the sender spells it: the
  // banner path has a leading slash, the others do not.
  bool SentRequest(const std::string& path) const {
    return Wrote("ServerRequest:" + backendUrl() + path);
  }
  // Retries log the same line again, so this is the number of times the request was sent.
  size_t CountRequests(const std::string& path) const {
    return CountOf("ServerRequest:" + backendUrl() + path);
  }
  // Read anew on each call, so the helpers follow a test that switches the backend part way.
  std::string backendUrl() const { return platform::AppSettings::GetString("backendUrl"); }

  // Raises the events that the OneSignal, Facebook and Firebase gates wait for. They are
  // remembered, so a test may call this long before those gates are reached.
  static void ServicesReady() {
    Scripts::OneSignalController::OnOneSignalInitialized.Raise();
    Scripts::FacebookController::OnFacebookInitialized.Raise();
    Scripts::FirebaseController::OnFirebaseDatabaseAvailable.Raise();
  }
  // Stands in for the backend's answer. The id is stored before the event is raised, so that a
  // listener reading the game state already sees 42.
  static void AnswerRegistration() {
    GameState::Instance->UserIdFromServer = 42;
    UserServerCommunicationController::OnPlayerRegistered.Raise(42);
  }
  // Leaves behind what the gate looks for: a flag for gate 10, an empty offer list for 11 and a
  // default response for 12. Other numbers do nothing. Gates 11 and 12 go through live instances,
  // so Build must have run.
  static void AnswerGate(int gate) {
    if (gate == 10) QuizCategory::QuizCategoryController::LoadedPurchasedCategories = true;
    if (gate == 11)
      Offerwall::OfferwallController::Instance->ReceivedFinishedOffers(
          platform::JsonValue::object());
    if (gate == 12) Offerwall::ActivitiesController::Instance->HandleOnActivitiesResponse(
          Scripts::Server::BaseResponseDataStruct{});
  }

  // Raises each later subsystem's event once start-up waits for it, up to the end.
  void RunWholeStartUp() {
    // A failed assertion in here ends only this helper, not the test that called it, so the
    // caller's own checks still run.
    ASSERT_TRUE(AdvanceToLine("AppStart-Routine | Balancing loaded"));
    ServicesReady();
    ASSERT_TRUE(AdvanceToLine("AppStart-Routine | Firebase connected"));
    QuizCategory::QuizCategoryGenreController::OnQuizCategoryGenresLoaded.Raise();
    ASSERT_TRUE(AdvanceToLine("AppStart-Routine | Device ID loaded"));
    // An install that is already registered sends no registration, and waiting for one would fail.
    if (!UserServerCommunicationController::IsRegisteredOnServer()) {
      ASSERT_TRUE(AdvanceUntil([&] { return SentRequest("users"); }, 1));
      AnswerRegistration();
    }
    // Each gate's answer comes once its request went out (gate 11 sends none while unregistered).
    const char* paths[] = {"quiz/categories", "offer/list", "activities"};
    for (int gate : {10, 11, 12}) {
      // The result is ignored on purpose: where no request goes out, the half second runs off and
      // the gate is answered all the same. Gate 11 reads paths[1], the offer list.
      AdvanceUntil([&] { return SentRequest(paths[gate - 10]); }, 0.5);
      AnswerGate(gate);
    }
    ASSERT_TRUE(AdvanceToLine("AppStart-Routine | Activities loaded"));
    // In the tutorial the banner gate writes no line, so waiting for it would run into the limit.
    if (!Tutorial::TutorialController::IsInTutorial()) {
      ASSERT_TRUE(AdvanceToLine("AppStart-Routine | Banner loaded"));
      UI::DynamicBannerController::OnDynamicBannerLoadingFinished.Raise();
    }
    ASSERT_TRUE(AdvanceUntil([&] { return finishedCount_ > 0; }, 1));
  }

  testing_support::LoopbackServer backend_;
  // Closed from the start; requests to the backend hang until a test opens it.
  std::shared_ptr<testing_support::Gate> hold_;
  UI::UIFeedbackController* feedback_ = nullptr;
  AppStartController* coordinator_ = nullptr;
  // Holds the dialogs in the order they opened, so a test can tell the first from the latest and
  // notice a repeat.
  std::vector<FeedbackScreenType> openedDialogs_;
  std::vector<std::string> stepReports_;
  // A count instead of a flag, so that a second finish would be noticed.
  int finishedCount_ = 0;
  engine::Subscription opened_, finished_, steps_;
};

TEST_F(AppStartTest, WholeRun_PassesTheFifteenGatesInOrderAndFinishesOnce) {
  Build();
  RunWholeStartUp();

  // Comparing the whole list catches a gate out of order as well as a missing, repeated or
  // additional line.
  EXPECT_EQ(GateLines(), kAllGateLines);
  // Only four of the gates report a step to analytics.
  EXPECT_EQ(stepReports_, (std::vector<std::string>{"InternetConnected", "BalancingLoaded",
                                                    "FirebaseConnected", "ActivitiesLoaded"}));
  EXPECT_TRUE(AppStartController::IsAppStartFinished());
  EXPECT_EQ(finishedCount_, 1);
  // A fresh install has accepted no legal version yet.
  EXPECT_EQ(UIController::CurrentGameScreen(), UIController::GameScreen::Legal);
  EXPECT_TRUE(SentRequest("users"));
  EXPECT_TRUE(SentRequest("quiz/categories"));
  EXPECT_TRUE(SentRequest("offer/list"));
  EXPECT_TRUE(SentRequest("activities"));
  EXPECT_TRUE(SentRequest("/banner/active"));
  EXPECT_TRUE(Wrote("Current culture set to :en"));

  // Gives a routine that started over, or a late event, the time to raise the finish again.
  Eng().Advance(2);
  EXPECT_EQ(finishedCount_, 1);
  EXPECT_FALSE(coordinator_->IsAppStartRunning());
}

TEST_F(AppStartTest, Finish_IsRaisedAtTheEndOfTheFrameAfterTheBannerGate) {
  Build();
  // Starts as true, so the check below can pass only if the value was really read after the banner
  // event.
  bool finishedWhenBannersAnswered = true;
  ASSERT_TRUE(AdvanceToLine("AppStart-Routine | Balancing loaded"));
  ServicesReady();
  QuizCategory::QuizCategoryGenreController::OnQuizCategoryGenresLoaded.Raise();
  ASSERT_TRUE(AdvanceUntil([&] { return SentRequest("users"); }, 2));
  AnswerRegistration();
  // These answers come before their gates are reached. They stay in place, so the gates find them
  // later and pass.
  for (int gate : {10, 11, 12}) AnswerGate(gate);
  ASSERT_TRUE(AdvanceToLine("AppStart-Routine | Banner loaded"));
  Eng().Advance(1);
  EXPECT_EQ(finishedCount_, 0) << "gate 14 waits for the banners";
  UI::DynamicBannerController::OnDynamicBannerLoadingFinished.Raise();
  // Read before another frame runs: raising the event must not finish start-up from within the
  // call.
  finishedWhenBannersAnswered = AppStartController::IsAppStartFinished();
  // Leaves room for the next poll and for the end of the frame that follows it.
  Eng().StepFrames(7);
  EXPECT_FALSE(finishedWhenBannersAnswered);
  EXPECT_EQ(finishedCount_, 1);
}

TEST_F(AppStartTest, Polls_AGateIsTestedAgainEveryTenthOfASecond) {
  Build();
  ASSERT_TRUE(AdvanceToLine("AppStart-Routine | Balancing loaded"));
  // Ends about halfway between two polls, so the event below is not raised at the very moment of
  // one.
  Eng().Advance(0.55);
  EXPECT_FALSE(Wrote("AppStart-Routine | OneSignal initialized"));

  const double raisedAt = engine::Time::GameTime();
  Scripts::OneSignalController::OnOneSignalInitialized.Raise();
  ASSERT_TRUE(AdvanceToLine("AppStart-Routine | OneSignal initialized", 1));
  const double passedAt = TimeOf("AppStart-Routine | OneSignal initialized");
  EXPECT_GT(passedAt, raisedAt) << "the flag is only seen at the next poll";
  // The longest wait is a whole poll interval, plus the frame in which it runs out and a trace for
  // rounding.
  EXPECT_LE(passedAt - raisedAt, 0.1 + FrameSeconds() + 1e-6);
}

TEST_F(AppStartTest, SaveGame_IsFollowedByAQuarterSecondPause) {
  Build();
  ASSERT_TRUE(AdvanceToLine("AppStart-Routine | Balancing loaded"));
  ServicesReady();
  QuizCategory::QuizCategoryGenreController::OnQuizCategoryGenresLoaded.Raise();
  ASSERT_TRUE(AdvanceToLine("AppStart-Routine | Save Game loaded"));

  // Both times are taken from the log, so the gap measured is that between the two gates and does
  // not depend on when the test looked.
  const double pause = TimeOf("AppStart-Routine | Save Game loaded") -
                       TimeOf("AppStart-Routine | Quiz Category loaded");
  EXPECT_GE(pause, 0.25 - 1e-6);
  // The upper bound shows that this is a pause of fixed length and not another wait for an event.
  EXPECT_LE(pause, 0.25 + FrameSeconds() + 1e-6);
  EXPECT_TRUE(Wrote("Game Loaded!"));
}

TEST_F(AppStartTest, EarlyEvents_LetTheirGatesPassWithoutWaiting) {
  Build();
  // All before the routine has even started.
  ServicesReady();
  QuizCategory::QuizCategoryGenreController::OnQuizCategoryGenresLoaded.Raise();
  QuizCategory::QuizCategoryController::OnQuizCategoriesLoaded.Raise();
  ASSERT_TRUE(AdvanceToLine("AppStart-Routine | Quiz Category loaded"));

  const double tuned = TimeOf("AppStart-Routine | Balancing loaded");
  for (const char* line :
       {"AppStart-Routine | OneSignal initialized", "AppStart-Routine | Facebook initialized",
        "AppStart-Routine | Firebase connected", "AppStart-Routine | Quiz Category Genres loaded",
        "AppStart-Routine | Quiz Category loaded"}) {
    // Equal times mean that these gates passed in the same frame as the tuning: a gate tests its
    // condition first and waits only if it does not hold.
    EXPECT_EQ(TimeOf(line), tuned) << line;
  }
}

TEST_F(AppStartTest, AlreadyRegistered_SkipsRegistrationAndItsLine) {
  // The flag alone is not a full account: the id and password come from the protected record
  // below. Both must be there before the scene is built.
  UserServerCommunicationController::SetIsRegisteredOnServer(true);
  // A returning player: the protected record holds the account.
  platform::SecureStorage::Set(GameState::StateKey,
                               R"({"user_id_from_server": 5, "password": "pw-5"})");
  Build();
  RunWholeStartUp();

  std::vector<std::string> expected = kAllGateLines;
  // Registration is the only gate that goes; the others keep their order.
  std::erase(expected, "AppStart-Routine | Player registered");
  EXPECT_EQ(GateLines(), expected);
  EXPECT_FALSE(SentRequest("users"));
  EXPECT_EQ(finishedCount_, 1);
}

TEST_F(AppStartTest, Registration_MarksTheInstallUnregisteredWhileItWaits) {
  Build();
  ASSERT_TRUE(AdvanceToLine("AppStart-Routine | Balancing loaded"));
  ServicesReady();
  QuizCategory::QuizCategoryGenreController::OnQuizCategoryGenresLoaded.Raise();
  ASSERT_TRUE(AdvanceUntil([&] { return SentRequest("users"); }, 2));
  // While the answer is out, the game state holds the marker for an unregistered user and not some
  // earlier id.
  EXPECT_EQ(GameState::Instance->UserIdFromServer, GameState::UnregisteredUserId);
  Eng().Advance(3);
  EXPECT_FALSE(Wrote("AppStart-Routine | Player registered"));
  AnswerRegistration();
  // The answer is seen at the next poll, so two poll intervals are ample.
  EXPECT_TRUE(AdvanceToLine("AppStart-Routine | Player registered", 0.2));
}

TEST_F(AppStartTest, FailedRegistration_IsSentAgainWithGrowingDelays) {
  SetBackend("unreachable://backend/");  // every request fails at once
  Build();
  std::vector<double> failures;
  // Records the game time of failed registrations only; other requests may fail against the same
  // address.
  auto sub = ServerCommunicationController::OnServerRequestFailed.Subscribe(
      [&](RequestType type, int64_t, const std::string&) {
        if (type == RequestType::UserRegister) failures.push_back(engine::Time::GameTime());
      });
  ASSERT_TRUE(AdvanceToLine("AppStart-Routine | Balancing loaded"));
  ServicesReady();
  QuizCategory::QuizCategoryGenreController::OnQuizCategoryGenresLoaded.Raise();
  // The delays add up to 91 s. The extra 3 s cover the way to the first attempt and the rounding
  // to frames, and are too short for another retry after 30 s.
  Eng().Advance(1 + 2 + 4 + 8 + 16 + 30 + 30 + 3);

  const std::vector<double> delays = {1, 2, 4, 8, 16, 30, 30};
  // One failure more than there are delays: the first attempt and then seven retries.
  ASSERT_EQ(failures.size(), delays.size() + 1);
  for (size_t i = 0; i < delays.size(); ++i) {
    EXPECT_NEAR(failures[i + 1] - failures[i], delays[i], FrameSeconds() + 1e-6) << "retry " << i;
  }
  EXPECT_FALSE(Wrote("AppStart-Routine | Player registered"));

  // The routine is now in the middle of a 30 s delay. That the gate passes within 0.2 s shows that
  // the delay holds back only the next request and not the polling.
  AnswerRegistration();
  EXPECT_TRUE(AdvanceToLine("AppStart-Routine | Player registered", 0.2));
}

// Names one gate in the four ways the test needs: the number to answer it, the type to pick its
// failures, the path to count its requests and the line it writes on passing.
struct GateRequestCase {
  int gate;
  RequestType type;
  const char* path;
  const char* line;
};

// Adds the parameter to the common fixture, so the same test body runs for more than one gate.
class GateRequestRetryTest : public AppStartTest,
                             public ::testing::WithParamInterface<GateRequestCase> {};

TEST_P(GateRequestRetryTest, FailedRequestIsSentAgainUntilItsAnswerArrives) {
  const GateRequestCase c = GetParam();
  SetBackend("unreachable://backend/");
  Build();
  std::vector<double> failures;
  auto sub = ServerCommunicationController::OnServerRequestFailed.Subscribe(
      [&](RequestType type, int64_t, const std::string&) {
        if (type == c.type) failures.push_back(engine::Time::GameTime());
      });
  ServicesReady();
  QuizCategory::QuizCategoryGenreController::OnQuizCategoryGenresLoaded.Raise();
  // Registration answered before the gate sends it; the gates before this one are answered.
  AnswerRegistration();
  // For gate 12 this answers 10 and 11, so that start-up gets as far as the gate under test; for
  // gate 10 it does nothing.
  for (int gate = 10; gate < c.gate; ++gate) AnswerGate(gate);
  ASSERT_TRUE(AdvanceUntil([&] { return !failures.empty(); }, 5));
  // Retries fall 1, 3 and 7 s after the first failure and the next one would come at 15 s, so 7.5
  // s sees exactly four attempts.
  Eng().Advance(1 + 2 + 4 + 0.5);

  ASSERT_EQ(failures.size(), 4u);
  EXPECT_NEAR(failures[1] - failures[0], 1, FrameSeconds() + 1e-6);
  EXPECT_NEAR(failures[2] - failures[1], 2, FrameSeconds() + 1e-6);
  EXPECT_NEAR(failures[3] - failures[2], 4, FrameSeconds() + 1e-6);
  // As many requests as failures: none is sent while another is under way.
  EXPECT_EQ(CountRequests(c.path), 4u);
  EXPECT_FALSE(Wrote(c.line));

  AnswerGate(c.gate);
  EXPECT_TRUE(AdvanceToLine(c.line, 0.2));
  // The next retry was due 8 s after the last failure; 20 s without one shows that passing the
  // gate cancels it.
  Eng().Advance(20);
  EXPECT_EQ(CountRequests(c.path), 4u) << "nothing is sent once the gate passed";
}

// The generated names end in Gate10 and Gate12. Gate 11 is left to a test of its own below, where
// its failed polls include an answer with an error code.
INSTANTIATE_TEST_SUITE_P(
    Gates, GateRequestRetryTest,
    ::testing::Values(GateRequestCase{10, RequestType::PlayerCategories, "quiz/categories",
                                      "AppStart-Routine | Categories updated"},
                      GateRequestCase{12, RequestType::Activities, "activities",
                                      "AppStart-Routine | Activities loaded"}),
    [](const auto& info) { return "Gate" + std::to_string(info.param.gate); });

// A finished-offers poll that failed (no answer, or a code other than 200) hands no list on: the
// gate sends it again with its delays until an answer has been processed.
TEST_F(AppStartTest, FinishedOffers_AFailedPollIsSentAgainUntilAnAnswerArrives) {
  struct Case {
    const char* what;
    // Any other value is the code that the peer gives to GET requests.
    int status;  // 0: no server at the address
  } cases[] = {{"no answer", 0}, {"502", 502}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh app for each case.
    engine_.reset();
    // The old engine is gone by now, so at no time do two of them exist side by side.
    engine_ = std::make_unique<engine::Engine>(std::make_shared<engine::TestClock>());
    scene_ = &engine_->CreateScene("Test");
    platform::Reachability::Force(platform::NetworkReachability::ReachableViaLocalAreaNetwork);
    // Set again for the new app, since it must find the tuning file just as the first one did.
    platform::AppSettings::Set("balancingStorageUrl", "file://" + (dir_ / "storage").string() + "/");
    testing_support::LoopbackServer peer;
    if (c.status) {
      peer.Get(".*", [status = c.status](const httplib::Request&, httplib::Response& res) { res.status = status; });
      ASSERT_TRUE(peer.Start());
      SetBackend(peer.Url("/api/"));
    } else {
      SetBackend("unreachable://backend/");
    }
    // The log helpers read these lines; left in place, the last case's requests and gate lines
    // would count for this one.
    lines_.clear();
    // A static flag that outlives the engine. The last case's answer set it, and with it still set
    // the gate would pass without asking.
    Offerwall::OfferwallController::LoadedInitialFinishedOffers = false;
    Build();
    ServicesReady();
    QuizCategory::QuizCategoryGenreController::OnQuizCategoryGenresLoaded.Raise();
    AnswerRegistration();
    AnswerGate(10);
    ASSERT_TRUE(AdvanceUntil([&] { return SentRequest("offer/list"); }, 5));
    // Attempts fall at 0, 1 and 3 s, so 4 s is enough for three. The peer answers in real time and
    // not on the test clock, so the transfers are drained between the steps.
    AdvanceUntil([&] { return DrainTransfers() && CountRequests("offer/list") >= 3; }, 1 + 2 + 1);
    EXPECT_GE(CountRequests("offer/list"), 3u);
    EXPECT_FALSE(Wrote("AppStart-Routine | Finished offers loaded"));
    // A failed poll must not count as an empty list, or the gate would pass without the player's
    // offers.
    EXPECT_FALSE(Offerwall::OfferwallController::LoadedInitialFinishedOffers);
    AnswerGate(11);
    EXPECT_TRUE(AdvanceToLine("AppStart-Routine | Finished offers loaded", 0.2));
  }
}

TEST_F(AppStartTest, GateRequests_AreSentOnceWhileTheyWaitWithoutFailure) {
  Build();
  ServicesReady();
  QuizCategory::QuizCategoryGenreController::OnQuizCategoryGenresLoaded.Raise();
  AnswerRegistration();
  ASSERT_TRUE(AdvanceUntil([&] { return SentRequest("quiz/categories"); }, 5));
  // The held request neither succeeds nor fails in this time. A retry follows a failure and not
  // the mere passing of time, so the count stays at 1.
  Eng().Advance(10);
  EXPECT_EQ(CountRequests("quiz/categories"), 1u);
  EXPECT_FALSE(Wrote("AppStart-Routine | Categories updated"));
}

TEST_F(AppStartTest, ForceUpdate_StopsStartUpAndReopensItsDialogOnResume) {
  // Written before Build, because the tuning is read early in start-up and the decision falls
  // right after it.
  WriteTuning({{"ForceUpdate", true}});
  Build();
  ASSERT_TRUE(AdvanceToLine("AppStart-Routine | Force Update"));
  EXPECT_EQ(openedDialogs_, std::vector<FeedbackScreenType>{FeedbackScreenType::ForceAppUpdate});

  // Meets the next gate's condition, so only a stopped routine can explain that its line is
  // missing.
  ServicesReady();
  Eng().Advance(3);
  EXPECT_FALSE(Wrote("AppStart-Routine | OneSignal initialized"));
  EXPECT_FALSE(coordinator_->IsAppStartRunning());
  EXPECT_EQ(finishedCount_, 0);
  EXPECT_EQ(UIController::CurrentGameScreen(), UIController::GameScreen::None);

  // Leaving the app and coming back must not get the player past the dialog, so it opens a second
  // time.
  Eng().SetPaused(true);
  Eng().SetPaused(false);
  Eng().StepFrames(1);
  EXPECT_EQ(openedDialogs_.size(), 2u);
  EXPECT_EQ(openedDialogs_.back(), FeedbackScreenType::ForceAppUpdate);

  // Its call to action opens the store-update link.
  UI::UIFeedbackScreen::OnFeedbackScreenCallToAction.Raise(
      feedback_->GetFeedbackScreenData(FeedbackScreenType::ForceAppUpdate));
  ASSERT_FALSE(platform::Device::OpenedUrls().empty());
  EXPECT_EQ(platform::Device::OpenedUrls().back(),
            platform::AppSettings::GetString("storeUpdateUrl"));
}

TEST_F(AppStartTest, AccountDeleted_403WithStoredDateOpensDialog32EvenAfterStartUp) {
  Build();
  RunWholeStartUp();
  // Start-up may have opened dialogs of its own; the checks below concern only those that follow.
  openedDialogs_.clear();

  // Without a stored deletion date, a 403 of an install that holds no account says nothing
  // about an account.
  ASSERT_FALSE(UserServerCommunicationController::IsRegisteredOnServer());
  ServerCommunicationController::OnServerRequestFailed.Raise(RequestType::Activities, 403,
                                                             "HTTP/1.1 403 Forbidden");
  EXPECT_TRUE(openedDialogs_.empty());

  // From here on a 403 has a reason to show: the stored date is what marks the account as deleted.
  UserServerCommunicationController::SetAccountDeletionDateTimeUtc(
      platform::DateTime(2026, 1, 15, 9, 30, 0));
  ServerCommunicationController::OnServerRequestFailed.Raise(RequestType::Activities, 500, "");
  EXPECT_TRUE(openedDialogs_.empty()) << "only 403 counts";
  ServerCommunicationController::OnServerRequestFailed.Raise(RequestType::Activities, 403,
                                                             "HTTP/1.1 403 Forbidden");
  ASSERT_EQ(openedDialogs_,
            std::vector<FeedbackScreenType>{FeedbackScreenType::UserAccountNotFound});
  const std::string text = feedback_->GetFeedbackScreenData(FeedbackScreenType::UserAccountNotFound)
                               ->FirstDescriptionKey.Key;
  // The placeholder must be gone and the year of the stored date must be there; either check alone
  // would miss a text with the date simply left out or put beside the placeholder.
  EXPECT_EQ(text.find("[Date]"), std::string::npos) << text;
  EXPECT_NE(text.find("2026"), std::string::npos) << text;

  // Its call to action quits for a fresh start, as a new install.
  UI::UIFeedbackScreen::OnFeedbackScreenCallToAction.Raise(
      feedback_->GetFeedbackScreenData(FeedbackScreenType::UserAccountNotFound));
  // Quitting alone would bring the same account back at the next start, so the fresh start is
  // requested with it.
  EXPECT_TRUE(engine::Application::QuitRequested());
  EXPECT_TRUE(engine::Application::FreshStartRequested());
}

// The account was deleted on the server but its answer was lost, so no date is stored: the
// backend's 403 still leads to the account dialog, with its own text, and its fresh start.
TEST_F(AppStartTest,
       AccountUnknown_403OfARegisteredInstallWithoutDateOpensDialog32AndStartsAfresh) {
  // Written straight into the preferences, before any component exists to read it.
  platform::PlayerPrefs::SetBool("isRegisteredOnServer", true);
  platform::SecureStorage::Set(GameState::StateKey,
                               R"({"user_id_from_server": 5, "password": "pw-5"})");
  Build();
  ASSERT_TRUE(AdvanceToLine("AppStart-Routine | Balancing loaded"));
  ServicesReady();
  QuizCategory::QuizCategoryGenreController::OnQuizCategoryGenresLoaded.Raise();
  // By then registration has been skipped, so start-up is about to wait at gate 10, whose request
  // is the one that fails below.
  ASSERT_TRUE(AdvanceToLine("AppStart-Routine | Device ID loaded"));
  // Kept for comparison: without a date the dialog must show its text unchanged.
  const std::string ownText =
      feedback_->GetFeedbackScreenData(FeedbackScreenType::UserAccountNotFound)
          ->FirstDescriptionKey.Key;

  ServerCommunicationController::OnServerRequestFailed.Raise(RequestType::PlayerCategories, 500,
                                                             "");
  EXPECT_TRUE(openedDialogs_.empty()) << "only 403 counts";
  ServerCommunicationController::OnServerRequestFailed.Raise(RequestType::PlayerCategories, 403,
                                                             "HTTP/1.1 403 Forbidden");
  ASSERT_EQ(openedDialogs_,
            std::vector<FeedbackScreenType>{FeedbackScreenType::UserAccountNotFound});
  EXPECT_EQ(feedback_->GetFeedbackScreenData(FeedbackScreenType::UserAccountNotFound)
                ->FirstDescriptionKey.Key,
            ownText)
      << "no date to tell";
  // Would let the gate pass if the routine were still running.
  AnswerGate(10);
  Eng().Advance(1);
  EXPECT_FALSE(Wrote("AppStart-Routine | Categories updated")) << "start-up stopped";
  EXPECT_FALSE(coordinator_->IsAppStartRunning());

  UI::UIFeedbackScreen::OnFeedbackScreenCallToAction.Raise(
      feedback_->GetFeedbackScreenData(FeedbackScreenType::UserAccountNotFound));
  EXPECT_TRUE(engine::Application::FreshStartRequested());
}

// A tuning host that takes the request and never answers holds start-up only until the
// download's stall time-out; the built-in values then stand.
TEST_F(AppStartTest, TuningHostThatNeverAnswers_HoldsStartUpOnlyForItsStallTimeOut) {
  // Replaces the file address from the set-up by the peer that holds its requests.
  platform::AppSettings::Set("balancingStorageUrl", backend_.Url("/storage/"));
  Build();
  // One second short of the time-out the routine must still be waiting. The two seconds below then
  // take it past that point, so the end of the wait is pinned to within a second.
  EXPECT_FALSE(AdvanceToLine("AppStart-Routine | Balancing loaded",
                             Balancing::TuningStallTimeoutSeconds - 1));
  EXPECT_TRUE(AdvanceToLine("AppStart-Routine | Balancing loaded", 2));
  // With no tuning received, the forced update must stay off, or an unreachable host would lock
  // players out.
  EXPECT_FALSE(Balancing::Instance->ForceUpdate);
}

TEST_F(AppStartTest, AccountDeleted_DuringStartUpStopsTheRoutine) {
  // Stored from the start, so the first 403 is enough to open the dialog.
  UserServerCommunicationController::SetAccountDeletionDateTimeUtc(
      platform::DateTime(2026, 1, 15, 9, 30, 0));
  Build();
  ASSERT_TRUE(AdvanceToLine("AppStart-Routine | Balancing loaded"));
  ServerCommunicationController::OnServerRequestFailed.Raise(RequestType::UserRegister, 403, "");
  EXPECT_EQ(openedDialogs_,
            std::vector<FeedbackScreenType>{FeedbackScreenType::UserAccountNotFound});
  // Would open the next three gates; that nothing is written shows that the routine has ended and
  // is not just waiting.
  ServicesReady();
  Eng().Advance(2);
  EXPECT_FALSE(Wrote("AppStart-Routine | OneSignal initialized"));
  EXPECT_FALSE(coordinator_->IsAppStartRunning());
}

TEST_F(AppStartTest, Offline_Gate1WaitsWithTheOfflineDialogOpen) {
  // Overrides the set-up's connection before the routine takes its first look.
  platform::Reachability::Force(platform::NetworkReachability::NotReachable);
  Build();
  Eng().Advance(2);
  EXPECT_FALSE(Wrote("AppStart-Routine | Internet is connected"));
  ASSERT_FALSE(openedDialogs_.empty());
  EXPECT_EQ(openedDialogs_.front(), FeedbackScreenType::InternetConnectionLost);

  // A mobile connection counts as much as a local one. The time allowed covers the next poll and
  // reading the tuning file.
  platform::Reachability::Force(platform::NetworkReachability::ReachableViaCarrierDataNetwork);
  EXPECT_TRUE(AdvanceToLine("AppStart-Routine | Balancing loaded", 0.3));
}

// For the accepted versions, -1 means that nothing was ever stored.
struct LegalCase {
  int agreedPrivacy;
  int agreedTerms;
  int latestPrivacy;  // 0: the file leaves it out
  UIController::GameScreen expected;
};

// Runs the same whole start-up once for each combination of accepted and latest versions.
class FirstScreenTest : public AppStartTest, public ::testing::WithParamInterface<LegalCase> {};

TEST_P(FirstScreenTest, LegalScreenOpensWhileAnAcceptedVersionIsBehind) {
  const LegalCase c = GetParam();
  // Skipped for -1, so that the app's own default for a missing version is tested and not a stored
  // -1.
  if (c.agreedPrivacy != -1) AppStartController::SetAgreedPrivacyPolicyVersion(c.agreedPrivacy);
  if (c.agreedTerms != -1)
    AppStartController::SetAgreedGeneralTermsAndConditionsVersion(c.agreedTerms);
  platform::JsonValue tuning = platform::JsonValue::object();
  if (c.latestPrivacy > 0) tuning["LatestPrivacyPolicyVersion"] = c.latestPrivacy;
  WriteTuning(tuning);
  Build();
  RunWholeStartUp();
  EXPECT_EQ(UIController::CurrentGameScreen(), c.expected);
  // Whichever screen opened first, the banners were asked for once.
  EXPECT_EQ(CountRequests("/banner/active"), 1u);
}

// With a latest privacy version of 2, an accepted 1 is behind and opens the legal screen, while 2
// goes on home. Without a version in the file, an accepted 1 is enough. One missing acceptance,
// here that of the terms, is enough for the legal screen.
INSTANTIATE_TEST_SUITE_P(Versions, FirstScreenTest,
                         ::testing::Values(LegalCase{1, 1, 2, UIController::GameScreen::Legal},
                                           LegalCase{2, 1, 2, UIController::GameScreen::HomeScreen},
                                           LegalCase{1, 1, 0, UIController::GameScreen::HomeScreen},
                                           LegalCase{1, -1, 0, UIController::GameScreen::Legal},
                                           LegalCase{-1, -1, 0, UIController::GameScreen::Legal}));

TEST_F(AppStartTest, Tutorial_SendsNoBannerRequestAndFinishes) {
  Build(/*withTutorial=*/true);
  // A fresh install with the tutorial controller in the scene begins in the tutorial. Without that
  // the run would take the ordinary path and prove nothing.
  ASSERT_TRUE(Tutorial::TutorialController::IsInTutorial());
  RunWholeStartUp();
  EXPECT_FALSE(SentRequest("/banner/active"));
  EXPECT_FALSE(Wrote("AppStart-Routine | Banner loaded"));
  EXPECT_EQ(finishedCount_, 1);
}

TEST(AppStartControllerRetryDelay, DoublesFromOneSecondUpToThirty) {
  // The sixth value would be 32 by doubling and is held at 30, as are those after it.
  const double expected[] = {1, 2, 4, 8, 16, 30, 30, 30};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(AppStartController::RetryDelaySeconds(i), expected[i]) << i;
}

// The banner gate waits only for a request that went out and only until it has failed.
TEST_F(AppStartTest, BannerGate_PassesWhenTheBannerRequestFails) {
  // The 204 is in the list because it is a success without a body: it brings no banners, so the
  // gate has to treat it like a failure.
  struct Case {
    const char* what;
    int status;  // 0: no server at the address
  } cases[] = {{"no answer", 0}, {"503", 503}, {"204", 204}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh app for each case.
    engine_.reset();
    // A new engine for the new case; the one before has already been torn down.
    engine_ = std::make_unique<engine::Engine>(std::make_shared<engine::TestClock>());
    scene_ = &engine_->CreateScene("Test");
    platform::Reachability::Force(platform::NetworkReachability::ReachableViaLocalAreaNetwork);
    platform::AppSettings::Set("balancingStorageUrl", "file://" + (dir_ / "storage").string() + "/");
    testing_support::LoopbackServer peer;
    if (c.status) {
      peer.Get(".*", [status = c.status](const httplib::Request&, httplib::Response& res) { res.status = status; });
      ASSERT_TRUE(peer.Start());
      SetBackend(peer.Url("/api/"));
    } else {
      SetBackend("unreachable://backend/");
    }
    lines_.clear();
    // Belongs to the fixture and not to the engine. Left at 1, it would end the wait below before
    // this case has finished.
    finishedCount_ = 0;
    // With an account in place the registration gate is skipped, so the banner request is the only
    // one the test leaves to fail by itself.
    platform::PlayerPrefs::SetBool("isRegisteredOnServer", true);
    // A returning player: the protected record holds the account.
    platform::SecureStorage::Set(GameState::StateKey, R"({"user_id_from_server": 5, "password": "pw-5"})");
    Build();
    ASSERT_TRUE(AdvanceToLine("AppStart-Routine | Balancing loaded"));
    ServicesReady();
    QuizCategory::QuizCategoryGenreController::OnQuizCategoryGenresLoaded.Raise();
    for (int gate : {10, 11, 12}) AnswerGate(gate);
    ASSERT_TRUE(AdvanceToLine("AppStart-Routine | Banner loaded"));
    // Nobody raises the banner event here, so only the failed request can have let the gate pass.
    EXPECT_TRUE(AdvanceUntil([&] { return DrainTransfers() && finishedCount_ > 0; }, 2)) << "the gate passed";
    // Unlike the requests of gates 10 to 12, a failed banner request is not sent again: start-up
    // can finish without banners.
    EXPECT_EQ(CountRequests("/banner/active"), 1u);
  }
}

TEST_F(AppStartTest, ReturningFirstTimeUser_SendsNoBannerRequestAndFinishes) {
  // A step and experience that put the player beyond the tutorial but still among the first-time
  // users, two states that start-up tells apart.
  platform::PlayerPrefs::SetInt("TutorialStep", 3);
  platform::PlayerPrefs::SetInt("CurrentUserExperience", 1);
  Build(/*withTutorial=*/true);
  ASSERT_TRUE(AdvanceToLine("AppStart-Routine | Balancing loaded"));
  ServicesReady();
  QuizCategory::QuizCategoryGenreController::OnQuizCategoryGenresLoaded.Raise();
  ASSERT_TRUE(AdvanceToLine("AppStart-Routine | Device ID loaded"));
  // Makes sure that the missing banner request below is due to the first-time user and not to the
  // tutorial.
  ASSERT_FALSE(Tutorial::TutorialController::IsInTutorial());
  AnswerRegistration();
  for (int gate : {10, 11, 12}) AnswerGate(gate);
  EXPECT_TRUE(AdvanceUntil([&] { return finishedCount_ > 0; }, 3));
  EXPECT_FALSE(SentRequest("/banner/active"));
}

// A gate that has waited 60 s opens the no-connection dialog and goes on waiting; the dialog's
// button sends the gate's request once more.
TEST_F(AppStartTest, GateWaitingSixtySeconds_OpensTheNoConnectionDialogWhoseButtonTriesAgain) {
  Build();
  ServicesReady();
  QuizCategory::QuizCategoryGenreController::OnQuizCategoryGenresLoaded.Raise();
  AnswerRegistration();
  ASSERT_TRUE(AdvanceUntil([&] { return SentRequest("quiz/categories"); }, 5));
  // Taken when the request is logged, which is when the gate begins to wait, so the 60 s can be
  // measured from it.
  const double sentAt = engine::Time::GameTime();
  // Counts only this type, so another dialog opening meanwhile does not end the wait.
  auto noConnection = [&] {
    return std::count(openedDialogs_.begin(), openedDialogs_.end(), FeedbackScreenType::InternetConnectionLost);
  };
  ASSERT_TRUE(AdvanceUntil([&] { return noConnection() > 0; }, 61));
  // The tolerance leaves room for the poll interval and the frame length.
  EXPECT_NEAR(engine::Time::GameTime() - sentAt, AppStartController::GateDialogSeconds, 0.25);
  EXPECT_FALSE(Wrote("AppStart-Routine | Categories updated")) << "the gate goes on waiting";
  // The held request failed at its stall time-out and was sent again a second later.
  EXPECT_EQ(CountRequests("quiz/categories"), 2u);

  UI::UIFeedbackScreen::OnFeedbackScreenCallToAction.Raise(
      feedback_->GetFeedbackScreenData(FeedbackScreenType::InternetConnectionLost));
  // Half a second is far less than the stall time-out, so this third request can only come from
  // the button.
  EXPECT_TRUE(AdvanceUntil([&] { return CountRequests("quiz/categories") == 3; }, 0.5));
  // Gate 10 still accepts its answer after the dialog has opened.
  AnswerGate(10);
  EXPECT_TRUE(AdvanceToLine("AppStart-Routine | Categories updated", 0.5));
  // Lets the handlers that still hold a request return, so that none is left waiting when the peer
  // shuts down.
  hold_->Open();
}

}  // namespace
