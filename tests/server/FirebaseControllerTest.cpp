// The cloud wrapper against the database stand-in's tree from a small fixture and a loopback
// backend: the sign-in paths with their log lines and events, reads by path and the easy-question
// read, a failed read, the answer counters under repeated transaction runs, and that every
// outcome reaches the game on the main thread.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "core/Balancing.h"
#include "engine/GameObject.h"
#include "platform/AppSettings.h"
#include "platform/CloudAuth.h"
#include "platform/CloudDatabase.h"
#include "platform/CloudWorker.h"
#include "platform/CrashReporter.h"
#include "platform/PushService.h"
#include "platform/SocialSdk.h"
#include "server/AnalyticsController.h"
#include "server/FacebookController.h"
#include "server/FirebaseController.h"
#include "server/OneSignalController.h"
#include "server/UserServerCommunicationController.h"
#include "tests/server/BackendTestPeer.h"

namespace {

using namespace com::ondrel::Velmora;
using Scripts::FirebaseController;
using CallbackType = FirebaseController::CallbackType;
using platform::CloudAuth;
using platform::CloudDatabase;

// Questions "0".."34" of "many" carry ratios 0..34; "fresh" has one never-answered question and
// one answered 7 right and 2 wrong.
std::string Fixture() {
  std::string many;
  for (int i = 0; i < 35; ++i) {
    // The comma goes in front of an entry and is left out for i = 0, so the joined text is valid
    // JSON without a trailing comma.
    many += (i ? "," : "") + std::string("\"") + std::to_string(i) + "\": {\"question\": \"q" +
            std::to_string(i) + "\", \"right_wrong_ratio\": " + std::to_string(i) + "}";
  }
  // The raw string stops inside "many", so the four braces after it close "many", "questions",
  // "en" and the root in that order. Anything added to the tree has to keep that balance. Question
  // "1" of "fresh" starts at 6 right and 2 wrong, ratio 3.0, and the counter test builds its
  // expected numbers on these values.
  return R"({"en": {
    "super_categories": {"g1": {"name": "Genre", "categories": {"fresh": true}}},
    "categories": {"fresh": {"name": "Fresh", "price": 0}},
    "questions": {
      "fresh": {"0": {"question": "new"}, "1": {"question": "old", "right": 6, "wrong": 2, "right_wrong_ratio": 3.0}},
      "many": {)" +
         many + "}}}}";
}

// Each test begins with a launch that has run no frames yet: SetUp builds the components and
// listeners, and the test calls Pump when it wants start-up to proceed. That gap is where tests
// change settings or arm a failure. The listeners only record what they receive, and the tests
// compare those records with the log, the auth layer and the backend peer.
class FirebaseControllerTest : public backend_test::BackendTestBase {
 protected:
  void SetUp() override {
    BackendTestBase::SetUp();
    content_ = (dir_ / "content.json").string();
    std::ofstream(content_) << Fixture();
    // Taken on the thread that also runs the test body and steps the frames, so it is the
    // reference for every later thread check.
    mainThread_ = std::this_thread::get_id();
    Launch();
  }

  // One launch of the app on the test's folder: the settings, the components, the listeners.
  void Launch() {
    // Set before the components exist, so that whatever they read from the content file during
    // start-up already comes from the fixture.
    platform::AppSettings::Set("contentFile", content_);
    auto& root = SceneRef().CreateGameObject("Cloud");
    AddBalancing(root);
    root.AddComponent<Scripts::Server::UserServerCommunicationController>();
    root.AddComponent<Scripts::AnalyticsController>();
    root.AddComponent<Scripts::OneSignalController>();
    root.AddComponent<Scripts::FacebookController>();
    // Added last, after the analytics, push, Facebook and backend components whose effects the
    // sign-in tests check.
    firebase_ = &root.AddComponent<FirebaseController>();
    // The records start from zero on each launch, so an expectation after Relaunch covers the new
    // run alone. The Facebook test relies on this: available_ is 2 before its relaunch and 1 after
    // it.
    available_ = 0;
    providerSignIns_ = 0;
    offMainThread_ = 0;
    fetched_.clear();
    failed_.clear();
    analytics_.clear();
    // The events are static and outlive a component. Without this, a second launch would leave the
    // old handlers subscribed and each event would be counted twice.
    subs_.Clear();
    subs_ += FirebaseController::OnFirebaseDatabaseAvailable.Subscribe([this] {
      CountThread();
      ++available_;
    });
    subs_ += FirebaseController::OnProviderSignInSuccessful.Subscribe([this] {
      CountThread();
      ++providerSignIns_;
    });
    subs_ += FirebaseController::OnDataFetched.Subscribe(
        [this](CallbackType type, const platform::DataSnapshot& snapshot) {
          CountThread();
          fetched_.emplace_back(type, snapshot);
        });
    subs_ += FirebaseController::OnDataFetchedFailed.Subscribe([this](CallbackType type) {
      CountThread();
      failed_.push_back(type);
    });
    // Stores name and properties as one string, for example UserLoggedIn:{"Provider":"Google"}, so
    // a test can look for an exact event with std::find. This handler does not check the thread;
    // offMainThread_ covers the four FirebaseController events.
    subs_ += Scripts::AnalyticsController::OnAnalyticsEvent.Subscribe(
        [this](const std::string& name, const Scripts::AnalyticsController::Properties& p) {
          analytics_.push_back(name + ":" + platform::Json::Dump(p));
        });
  }
  // Ends the app and starts it again on the same folder.
  void Relaunch() {
    // The listeners go first, so nothing raised while the old engine is torn down reaches this
    // fixture's records.
    subs_.Clear();
    // Destroys the old scene and its components. From here until Launch finishes, firebase_ points
    // at a destroyed component and must not be used.
    engine_.reset();
    // A new run of the same install: the folders stay.
    engine::Application::SetPersistentDataPath(dir_.string());
    engine::Application::SetDataPath(VELMORA_DATA_DIR);
    engine_ = std::make_unique<engine::Engine>(std::make_shared<engine::TestClock>());
    scene_ = &engine_->CreateScene("Test");
    // Has to come before Launch: lines logged while the components are added belong to the new
    // run, and CloudLines compares that run's complete list.
    engine::Log::ClearCaptured();
    Launch();
  }

  // Called at the top of a handler, so an event raised on the cloud worker shows up as a count
  // above zero rather than failing inside the callback.
  void CountThread() {
    if (std::this_thread::get_id() != mainThread_) ++offMainThread_;
  }

  // Lets the cloud worker finish and the main thread take its reports, round after round, as
  // each report may start more work.
  void Pump() {
    // Waiting first lets the worker's results be queued, and the frame after it delivers them.
    // Start-up alone needs several rounds, because the dependency check leads to the auth state,
    // then to the anonymous sign-in and then to its report. The number of rounds is fixed, so a
    // chain of more than eight steps would be cut short and needs a higher limit.
    for (int i = 0; i < 8; ++i) {
      platform::CloudWorker::WaitForIdle();
      Eng().StepFrames(1);
    }
  }

  // Keeps the lines that begin with one of the cloud wrapper's prefixes, in log order. Tests can
  // then compare the whole sequence without being disturbed by other components. A new wrapper
  // message with another beginning would be dropped here unnoticed, so its prefix has to be added.
  std::vector<std::string> CloudLines() const {
    std::vector<std::string> lines;
    for (const auto& line : engine::Log::Captured()) {
      const std::string& t = line.text;
      // rfind with position 0 can match only at the start of the text, which makes it a prefix
      // test.
      if (t.rfind("Firebase", 0) == 0 || t.rfind("Signed", 0) == 0 || t.rfind("SignIn", 0) == 0 ||
          t.rfind("Could not", 0) == 0 || t.rfind("User signed", 0) == 0) {
        lines.push_back(t);
      }
    }
    return lines;
  }

  // Reads the stored value directly, past FirebaseController, so it adds nothing to fetched_. A
  // path with nothing stored comes back as a null value.
  static platform::JsonValue StoredAt(const std::string& path) {
    platform::JsonValue value;
    CloudDatabase::GetValue(
        CloudDatabase::GetReference(path),
        [&value](const CloudDatabase::ReadResult& r) { value = r.Snapshot.Value(); });
    // The callback writes to a local variable by reference, so the read must be finished before
    // this method returns.
    platform::CloudWorker::WaitForIdle();
    return value;
  }

  std::string content_;
  std::thread::id mainThread_;
  // Belongs to the scene, not to the fixture; Launch points it at the current run's component.
  FirebaseController* firebase_ = nullptr;
  engine::Subscriptions subs_;
  int available_ = 0;
  int providerSignIns_ = 0;
  int offMainThread_ = 0;
  std::vector<std::pair<CallbackType, platform::DataSnapshot>> fetched_;
  std::vector<CallbackType> failed_;
  std::vector<std::string> analytics_;
};

TEST_F(FirebaseControllerTest, FirstLaunch_SignsInAnonymouslyAndTellsStartUpOnce) {
  Pump();
  const auto user = CloudAuth::CurrentUser();
  ASSERT_TRUE(user);
  // The first state change comes before there is a user and is followed by the sign-in; the second
  // brings the new user and the "Signed in" line. The exact list also shows that the sign-in
  // happens once.
  EXPECT_EQ(CloudLines(), (std::vector<std::string>{
                              "FirebaseController | InitFirebase started...",
                              "Firebase DependencyStatus.Available",
                              "FirebaseAuthStateChanged",
                              "Firebase SignIn Successful",
                              "FirebaseAuthStateChanged",
                              "Signed in " + user->UserId,
                          }));
  // Two state changes, yet one availability event: the change without a user does not raise it.
  EXPECT_EQ(available_, 1);
  EXPECT_EQ(offMainThread_, 0);
  EXPECT_FALSE(firebase_->IsSignedInWithProvider);
  EXPECT_EQ(firebase_->FirebaseUser(), user);
  EXPECT_EQ(platform::PushService::Tags().at("IsNotLoggedIn"), "True");
}

TEST_F(FirebaseControllerTest, KeptAnonymousSignIn_NeedsNoNewSignIn) {
  Pump();
  const auto user = CloudAuth::CurrentUser();
  Relaunch();
  Pump();
  EXPECT_EQ(CloudAuth::CurrentUser(), user);
  EXPECT_EQ(platform::PushService::Tags().count("IsNotLoggedIn"), 0u);
  // One state change and no "Firebase SignIn Successful" line, because the kept user is already
  // there when the auth state is first reported.
  EXPECT_EQ(CloudLines(), (std::vector<std::string>{
                              "FirebaseController | InitFirebase started...",
                              "Firebase DependencyStatus.Available",
                              "FirebaseAuthStateChanged",
                              "Signed in " + user->UserId,
                          }));
  EXPECT_EQ(available_, 1);
}

TEST_F(FirebaseControllerTest, UnavailableServices_AreLoggedAndNobodySignsIn) {
  Relaunch();
  // Set after the relaunch and before the first Pump, so the status is in place when the new run's
  // frames begin.
  platform::AppSettings::Set("cloudDependencyStatus", "UnavailableUpdateRequired");
  Pump();
  EXPECT_TRUE(Logged("Could not resolve all Firebase dependencies: UnavailableUpdateRequired"));
  EXPECT_FALSE(Logged("FirebaseAuthStateChanged"));
  EXPECT_FALSE(CloudAuth::CurrentUser());
  EXPECT_EQ(available_, 0);
}

TEST_F(FirebaseControllerTest, FailedAnonymousSignIn_IsLoggedWithoutRetry) {
  struct Case {
    CloudAuth::TaskStatus status;
    const char* line;
  };
  // The failure is armed between Relaunch and Pump, so it hits the anonymous sign-in of that
  // launch. A failed sign-in leaves no user behind, so the second case starts without one and
  // tries to sign in again. The message "network down" is passed in both cases but appears only in
  // the line for the fault.
  for (const Case& c :
       {Case{CloudAuth::TaskStatus::Canceled, "SignInAnonymouslyAsync was canceled."},
        Case{CloudAuth::TaskStatus::Faulted,
             "SignInAnonymouslyAsync encountered an error: network down"}}) {
    Relaunch();
    CloudAuth::FailNextSignIn(c.status, "network down");
    Pump();
    EXPECT_TRUE(Logged(c.line)) << c.line;
    EXPECT_FALSE(Logged("Firebase SignIn Successful"));
    // Only the opening state change without a user is logged. A second one would mean that
    // somebody was signed in after all.
    EXPECT_EQ(engine::Log::Count("FirebaseAuthStateChanged"), 1u);
    EXPECT_EQ(available_, 0);
  }
}

TEST_F(FirebaseControllerTest, FacebookSignIn_ReportsTheAccountAndSwitchesTheCloudUser) {
  Pump();
  // Kept for comparison: the provider sign-in must end with another user id, not with the
  // anonymous account renamed.
  const auto anonymous = CloudAuth::CurrentUser();
  firebase_->SignInWithFacebook("fb-token");
  Pump();
  Settle();
  const auto user = CloudAuth::CurrentUser();
  ASSERT_TRUE(user);
  EXPECT_NE(user->UserId, anonymous->UserId);
  EXPECT_TRUE(Logged("User signed in successfully: Facebook Player (" + user->UserId + ")"));
  EXPECT_TRUE(Logged("Signed in " + user->UserId));
  EXPECT_TRUE(firebase_->IsSignedInWithProvider);
  // One event for the anonymous user at start-up and one for the Facebook account. The provider
  // event on the next line counts the second alone.
  EXPECT_EQ(available_, 2);
  EXPECT_EQ(providerSignIns_, 1);
  EXPECT_EQ(offMainThread_, 0);
  EXPECT_NE(
      std::find(analytics_.begin(), analytics_.end(), R"(UserLoggedIn:{"Provider":"Facebook"})"),
      analytics_.end());
  // The backend is told about the new cloud user by a form-encoded POST that carries the user id
  // as firebase_id.
  const auto connect = peer_.LastRequest();
  EXPECT_EQ(connect.method, "POST");
  EXPECT_EQ(connect.path, "/api/firebases/connects");
  EXPECT_EQ(connect.body, "firebase_id=" + user->UserId);
  EXPECT_EQ(firebase_->UserPhotoUrl(), user->PhotoUrl);
  EXPECT_EQ(platform::PushService::Tags().count("IsNotLoggedIn"), 0u);
  EXPECT_EQ(platform::SocialSdk::AppEvents(), (std::vector<std::string>{"LoggedIn"}));
  // Crash reports of a provider user carry the account's e-mail and name.
  EXPECT_EQ(platform::CrashReporter::UserEmail(), user->Email);
  EXPECT_EQ(platform::CrashReporter::UserName(), "Facebook Player");

  // A later launch keeps the account: the provider flag comes back, the report does not.
  Relaunch();
  Pump();
  EXPECT_TRUE(firebase_->IsSignedInWithProvider);
  EXPECT_EQ(available_, 1);
  // The provider event, the analytics event and the backend report belong to the act of signing
  // in. A restored account brings back only the flag and the availability event.
  EXPECT_EQ(providerSignIns_, 0);
  EXPECT_TRUE(analytics_.empty());
  EXPECT_EQ(platform::SocialSdk::AppEvents(), (std::vector<std::string>{"LoggedIn"}));
  // The peer lives in the fixture and is not replaced by Relaunch, so its count spans both
  // launches: the one connect request from the first run and none from the second.
  EXPECT_EQ(peer_.RequestCount(), 1u) << "no second backend report";
}

// The social login hands its token to the cloud sign-in; a cancelled login signs nobody in.
TEST_F(FirebaseControllerTest, FacebookLogin_HandsItsTokenToTheCloudSignIn) {
  Pump();
  const auto anonymous = CloudAuth::CurrentUser();
  ASSERT_TRUE(anonymous);
  ASSERT_NE(Scripts::FacebookController::Instance, nullptr);
  auto& facebook = *Scripts::FacebookController::Instance;
  // No login token has been set yet, so this login ends without one and the anonymous user must
  // remain.
  facebook.FacebookLogin();
  Pump();
  EXPECT_EQ(CloudAuth::CurrentUser(), anonymous);
  EXPECT_EQ(providerSignIns_, 0);

  // With a token to hand out, the same call now goes through to the cloud sign-in.
  platform::SocialSdk::SetLoginAccessToken("fb-token");
  facebook.FacebookLogin();
  Pump();
  Settle();
  const auto user = CloudAuth::CurrentUser();
  ASSERT_TRUE(user);
  EXPECT_EQ(user->ProviderId, "facebook.com");
  EXPECT_NE(user->UserId, anonymous->UserId);
  EXPECT_TRUE(firebase_->IsSignedInWithProvider);
  EXPECT_EQ(providerSignIns_, 1);
}

TEST_F(FirebaseControllerTest, FailedFacebookSignIn_IsLoggedAndKeepsTheUser) {
  Pump();
  const auto anonymous = CloudAuth::CurrentUser();
  // Affects the next sign-in only. The second attempt below therefore fails for its own reason,
  // the empty token, and logs the error line instead of the cancelled one.
  CloudAuth::FailNextSignIn(CloudAuth::TaskStatus::Canceled, "");
  firebase_->SignInWithFacebook("fb-token");
  Pump();
  EXPECT_TRUE(Logged("SignInWithCredentialAsync was canceled."));
  firebase_->SignInWithFacebook("");
  Pump();
  EXPECT_TRUE(LoggedStartingWith("SignInWithCredentialAsync encountered an error: "));
  EXPECT_EQ(CloudAuth::CurrentUser(), anonymous);
  EXPECT_EQ(providerSignIns_, 0);
  // The single event is the one from the anonymous start-up; neither failed attempt adds another.
  EXPECT_EQ(available_, 1);
  EXPECT_FALSE(firebase_->IsSignedInWithProvider);
}

TEST_F(FirebaseControllerTest, GoogleSignIn_WithAnAccountSignsInAndWithoutStaysSilent) {
  platform::AppSettings::Set(
      "googleWebClientId",
      "123456789012-abcdefghijklmnopqrstuvwxyz012345.apps.googleusercontent.com");
  Pump();
  // Counted after start-up has settled, so any line that appears later must come from the Google
  // sign-in. The whole log is counted, not just the cloud lines.
  const size_t linesBefore = engine::Log::Captured().size();
  firebase_->SignInWithGoogle();
  Pump();
  EXPECT_EQ(engine::Log::Captured().size(), linesBefore) << "a closed account picker logs nothing";
  EXPECT_EQ(providerSignIns_, 0);

  // Naming an account makes the same call succeed. The display name expected below is the part of
  // the address before the @.
  platform::AppSettings::Set("googleAccount", "ada@example.com");
  firebase_->SignInWithGoogle();
  Pump();
  Settle();
  EXPECT_EQ(providerSignIns_, 1);
  EXPECT_EQ(firebase_->UserEmail(), "ada@example.com");
  EXPECT_EQ(firebase_->UserDisplayName(), "ada");
  EXPECT_TRUE(firebase_->IsSignedInWithProvider);
  EXPECT_NE(
      std::find(analytics_.begin(), analytics_.end(), R"(UserLoggedIn:{"Provider":"Google"})"),
      analytics_.end());
}

// One read and what its snapshot must hold; children is the number of direct children in the
// fixture at that path. For "en/questions/fresh/1" that is 4: question, right, wrong and
// right_wrong_ratio.
struct ReadCase {
  CallbackType type;
  const char* path;
  size_t children;
};

TEST_F(FirebaseControllerTest, Reads_ReachEveryListenerWithTheirTypeOnTheMainThread) {
  const ReadCase cases[] = {
      {CallbackType::QuizCategoryGenre, "en/super_categories", 1},
      {CallbackType::QuizCategory, "en/categories", 1},
      {CallbackType::QuizCategoryQuestions, "en/questions/fresh", 2},
      {CallbackType::SingleQuizQuestion, "en/questions/fresh/1", 4},
  };
  // All four in flight at once.
  for (const ReadCase& c : cases) FirebaseController::GetDatabaseReference(c.type, c.path, false);
  // No frame has run since the requests, so even a read the worker has already finished must not
  // have reached the listener.
  EXPECT_TRUE(fetched_.empty()) << "results wait for the main thread";
  Pump();
  ASSERT_EQ(fetched_.size(), std::size(cases));
  // Compares by index, so the results must also arrive in the order of the requests.
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(fetched_[i].first, cases[i].type);
    EXPECT_EQ(fetched_[i].second.Path(), cases[i].path);
    EXPECT_EQ(fetched_[i].second.ChildrenCount(), cases[i].children) << cases[i].path;
  }
  // Key and parent key let a listener tell which question of which category arrived without
  // keeping the request.
  EXPECT_EQ(fetched_[3].second.Key(), "1");
  EXPECT_EQ(fetched_[3].second.ParentKey(), "fresh");
  EXPECT_EQ(offMainThread_, 0);
}

TEST_F(FirebaseControllerTest, EasyQuestions_AreTheThirtyAnsweredRightMostOften) {
  // The last argument asks for the easy questions instead of the whole category.
  FirebaseController::GetDatabaseReference(CallbackType::QuizCategoryQuestions, "en/questions/many",
                                           true);
  Pump();
  ASSERT_EQ(fetched_.size(), 1u);
  std::vector<std::string> keys;
  for (const auto& child : fetched_[0].second.Children()) keys.push_back(child.Key());
  // Of the 35 ratios 0 to 34, the highest thirty are 5 to 34. They arrive in ascending order of
  // ratio, so the easiest question is the last child, not the first.
  ASSERT_EQ(keys.size(), 30u);
  EXPECT_EQ(keys.front(), "5");
  EXPECT_EQ(keys.back(), "34");
}

TEST_F(FirebaseControllerTest, FailedRead_RaisesTheFailureWithItsType) {
  // A dot is not allowed in a Realtime Database key, so this path makes the read fail without any
  // armed error.
  FirebaseController::GetDatabaseReference(CallbackType::SingleQuizQuestion,
                                           "en/questions/bad.path", false);
  Pump();
  EXPECT_TRUE(fetched_.empty());
  EXPECT_EQ(failed_, (std::vector<CallbackType>{CallbackType::SingleQuizQuestion}));
  EXPECT_EQ(offMainThread_, 0);
}

TEST_F(FirebaseControllerTest, Counters_CountEachAnswerOnceAndKeepTheRatio) {
  // Never answered: "right" appears, "wrong" stays missing, the ratio is right / 1.
  FirebaseController::IncreaseQuestionRightWrongCounter("fresh", "0", true);
  platform::CloudWorker::WaitForIdle();
  EXPECT_EQ(StoredAt("en/questions/fresh/0/right"), 1);
  // A missing counter stays missing; it is not written as 0.
  EXPECT_TRUE(StoredAt("en/questions/fresh/0/wrong").is_null());
  EXPECT_EQ(StoredAt("en/questions/fresh/0/right_wrong_ratio"), 1.0);

  // This client never read question 1, so the counter's update runs first on nothing and again
  // on the stored 6; it is counted once all the same: 7 right, 2 wrong, ratio 3.5.
  FirebaseController::IncreaseQuestionRightWrongCounter("fresh", "1", true);
  platform::CloudWorker::WaitForIdle();
  EXPECT_EQ(StoredAt("en/questions/fresh/1/right"), 7);
  EXPECT_EQ(StoredAt("en/questions/fresh/1/right_wrong_ratio"), 3.5);

  // Another device answers wrong in between; both answers count.
  CloudDatabase::WriteFromAnotherClient("en/questions/fresh/1/wrong", 4);
  FirebaseController::IncreaseQuestionRightWrongCounter("fresh", "1", false);
  platform::CloudWorker::WaitForIdle();
  EXPECT_EQ(StoredAt("en/questions/fresh/1/wrong"), 5);
  // 7 right by 5 wrong. 1.4 has no exact binary form and the ratio is held as a float, so the
  // expected value has to be a float too; 1.0 and 3.5 are exact in both types.
  EXPECT_EQ(StoredAt("en/questions/fresh/1/right_wrong_ratio"), 1.4f);
}

}  // namespace
