/*
 * Exercises sign-in, from the anonymous user through Facebook and Google accounts to the user kept
 * on disk. Each test runs an engine on a temporary folder of its own and counts state changes
 * through a subscription. Sign-ins finish on the CloudWorker, so the helpers wait until it is idle
 * before they hand back a result. Restart ends the engine and opens another on the same folder,
 * which shows what a launch leaves behind.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "platform/AppSettings.h"
#include "platform/CloudAuth.h"
#include "platform/CloudWorker.h"
#include "platform/Device.h"
#include "platform/DurableFile.h"
#include "platform/GoogleSignIn.h"

namespace {

namespace fs = std::filesystem;
using platform::CloudAuth;
using platform::GoogleSignIn;

// Has the form that Configure needs for a working sign-in; the shorter id used in the Google test
// is turned down.
constexpr const char* kWebClientId =
    "123456789012-abcdefghijklmnopqrstuvwxyz012345.apps.googleusercontent.com";

class CloudAuthTest : public ::testing::Test {
 protected:
  CloudAuthTest() {
    engine::Log::SetConsoleEnabled(false);
    // Static state outlives a test within the process, so it is cleared before Start sets up this
    // one.
    engine::Statics::ResetAll();
    // mkdtemp replaces the six X characters in place, so it needs a writable string and not a
    // literal.
    std::string pattern = (fs::temp_directory_path() / "velmora-cloudauth-XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data());
    Start();
  }
  // The folder goes last, once the engine that works in it has ended.
  ~CloudAuthTest() override {
    changed_.Reset();
    engine_.reset();
    engine::Log::ClearCaptured();
    fs::remove_all(dir_);
  }

  void Start() {
    // The path comes before the engine, so the engine runs on this test's folder from its first
    // moment.
    engine::Application::SetPersistentDataPath(dir_);
    engine_ = std::make_unique<engine::Engine>(std::make_shared<engine::TestClock>());
    // A new counter for each launch: counts after Restart begin at zero. The callback shares
    // ownership of it and does not touch the fixture, and the counter is atomic because changes
    // may be reported from the worker thread.
    changes_ = std::make_shared<std::atomic<int>>(0);
    auto changes = changes_;
    changed_ = CloudAuth::SubscribeStateChanged([changes] { ++*changes; });
  }
  void Restart() {
    changed_.Reset();
    engine_.reset();
    Start();
  }

  // The callback writes into a local by reference. Waiting for the worker keeps that local alive
  // until the callback has run and makes the result complete before it is returned.
  template <typename Start>
  static CloudAuth::SignInResult Await(Start start) {
    CloudAuth::SignInResult result;
    start([&result](const CloudAuth::SignInResult& r) { result = r; });
    platform::CloudWorker::WaitForIdle();
    return result;
  }
  static CloudAuth::SignInResult Anonymous() {
    return Await([](auto done) { CloudAuth::SignInAnonymously(done); });
  }
  static CloudAuth::SignInResult Facebook(const std::string& token) {
    return Await([&](auto done) { CloudAuth::SignInWithFacebookAccessToken(token, done); });
  }
  // Follows the same pattern as Await, but for the account picker, whose result type differs.
  static GoogleSignIn::Result PickGoogleAccount() {
    GoogleSignIn::Result result;
    GoogleSignIn::SignIn([&result](const GoogleSignIn::Result& r) { result = r; });
    platform::CloudWorker::WaitForIdle();
    return result;
  }

  std::unique_ptr<engine::Engine> engine_;
  std::string dir_;
  std::shared_ptr<std::atomic<int>> changes_;
  engine::Subscription changed_;
};

TEST_F(CloudAuthTest, DependencyCheckAnswersTheConfiguredStatusOnTheWorker) {
  struct Case {
    const char* setting;
    CloudAuth::DependencyStatus expected;
  };
  // The unset case must stay first, because a setting made by a later case remains for the rest of
  // the loop. An unknown name such as "nonsense" counts as UnavailableOther.
  for (const Case& c : {Case{nullptr, CloudAuth::DependencyStatus::Available},
                        Case{"UnavailableMissing", CloudAuth::DependencyStatus::UnavailableMissing},
                        Case{"nonsense", CloudAuth::DependencyStatus::UnavailableOther}}) {
    if (c.setting) platform::AppSettings::Set("cloudDependencyStatus", c.setting);
    CloudAuth::DependencyStatus status{};
    std::thread::id thread;
    CloudAuth::CheckAndFixDependencies([&](CloudAuth::DependencyStatus s) {
      status = s;
      thread = std::this_thread::get_id();
    });
    platform::CloudWorker::WaitForIdle();
    EXPECT_EQ(status, c.expected) << (c.setting ? c.setting : "unset");
    EXPECT_NE(thread, std::this_thread::get_id());
  }
  EXPECT_EQ(CloudAuth::DependencyStatusName(CloudAuth::DependencyStatus::UnavailableMissing),
            "UnavailableMissing");
}

TEST_F(CloudAuthTest, AnonymousSignIn_MakesOneUserKeptPrivatelyAcrossLaunches) {
  EXPECT_FALSE(CloudAuth::CurrentUser());
  const auto result = Anonymous();
  ASSERT_EQ(result.Status, CloudAuth::TaskStatus::Completed);
  ASSERT_TRUE(result.SignedInUser);
  EXPECT_FALSE(result.SignedInUser->UserId.empty());
  EXPECT_EQ(result.SignedInUser->ProviderId, "anonymous");
  // Compares the whole user, not just the id, with what the sign-in reported.
  EXPECT_EQ(CloudAuth::CurrentUser(), result.SignedInUser);
  EXPECT_EQ(*changes_, 1);

  // Signing in again keeps the anonymous user and changes nothing.
  EXPECT_EQ(Anonymous().SignedInUser, result.SignedInUser);
  EXPECT_EQ(*changes_, 1);

  struct stat info {};
  ASSERT_EQ(::stat(CloudAuth::UserFilePath().c_str(), &info), 0);
  // The mask drops the file type bits from st_mode. What remains must be 0600: the owner may read
  // and write, nobody else may do either.
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  Restart();
  // The user comes back from the file without a new sign-in, and the fresh counter stays at zero.
  EXPECT_EQ(CloudAuth::CurrentUser(), result.SignedInUser);
  EXPECT_EQ(*changes_, 0);
}

TEST_F(CloudAuthTest, FacebookSignIn_SwitchesToTheLinkedAccountOfTheToken) {
  const auto anonymous = Anonymous().SignedInUser;
  const auto first = Facebook("token-a");
  ASSERT_EQ(first.Status, CloudAuth::TaskStatus::Completed);
  EXPECT_NE(first.SignedInUser->UserId, anonymous->UserId);
  EXPECT_NE(first.SignedInUser->PhotoUrl.find("facebook"), std::string::npos);
  // One change for the anonymous user and one for token-a. Repeating token-a finds the same
  // account and adds none, while token-b leads to another account and makes it 3.
  EXPECT_EQ(*changes_, 2);

  EXPECT_EQ(Facebook("token-a").SignedInUser->UserId, first.SignedInUser->UserId);
  EXPECT_EQ(*changes_, 2);
  EXPECT_NE(Facebook("token-b").SignedInUser->UserId, first.SignedInUser->UserId);
  EXPECT_EQ(*changes_, 3);
}

TEST_F(CloudAuthTest, SignInsThatFailKeepTheCurrentUser) {
  const auto anonymous = Anonymous().SignedInUser;
  struct Case {
    const char* name;
    CloudAuth::TaskStatus status;
    // True when the failure is planted beforehand; false when the empty token is itself the cause.
    bool queued;
  };
  for (const Case& c : {Case{"queued cancel", CloudAuth::TaskStatus::Canceled, true},
                        Case{"queued error", CloudAuth::TaskStatus::Faulted, true},
                        Case{"empty token", CloudAuth::TaskStatus::Faulted, false}}) {
    if (c.queued) CloudAuth::FailNextSignIn(c.status, "network error");
    const auto result = Facebook(c.queued ? "token" : "");
    EXPECT_EQ(result.Status, c.status) << c.name;
    EXPECT_FALSE(result.Error.empty()) << c.name;
    EXPECT_FALSE(result.SignedInUser) << c.name;
    EXPECT_EQ(CloudAuth::CurrentUser(), anonymous) << c.name;
  }
  // Only the anonymous sign-in counted; none of the three failures was reported as a change.
  EXPECT_EQ(*changes_, 1);
}

TEST_F(CloudAuthTest, GoogleAccountSignIn_NeedsAValidConfigurationAndAnAccount) {
  // The steps build on each other: no configuration, a malformed id, a valid id without an
  // account, and finally an account. Each gets one condition further than the last.
  EXPECT_EQ(PickGoogleAccount().Error, "DEVELOPER_ERROR");
  GoogleSignIn::Configure({true, "12345-short.apps.googleusercontent.com"});
  EXPECT_EQ(PickGoogleAccount().ResultStatus, GoogleSignIn::Status::Failed);

  GoogleSignIn::Configure({true, kWebClientId});
  EXPECT_TRUE(GoogleSignIn::IsConfigured());
  std::vector<std::string> told;
  // The listener refers to the local vector, so it has to be removed before the test ends.
  platform::Device::SetOutsideListener([&told](const std::string& line) { told.push_back(line); });
  EXPECT_EQ(PickGoogleAccount().ResultStatus, GoogleSignIn::Status::Canceled);
  EXPECT_EQ(told,
            std::vector<std::string>{"(Google sign-in stand-in: no account is set in the setting "
                                     "googleAccount, so nothing is linked)"});

  platform::AppSettings::Set("googleAccount", "ada@example.com");
  const auto picked = PickGoogleAccount();
  platform::Device::SetOutsideListener(nullptr);
  EXPECT_EQ(told.size(), 1u) << "a set account signs in without a word";
  ASSERT_EQ(picked.ResultStatus, GoogleSignIn::Status::Success);
  ASSERT_FALSE(picked.IdToken.empty());

  const auto signedIn =
      Await([&](auto done) { CloudAuth::SignInWithGoogleIdToken(picked.IdToken, done); });
  ASSERT_EQ(signedIn.Status, CloudAuth::TaskStatus::Completed);
  EXPECT_EQ(signedIn.SignedInUser->Email, "ada@example.com");
  EXPECT_EQ(signedIn.SignedInUser->DisplayName, "ada");
  EXPECT_NE(signedIn.SignedInUser->PhotoUrl.find("google"), std::string::npos);

  // A token that did not come from the account picker is refused, even though Google sign-in is
  // configured and an account is set.
  const auto forged = Await([](auto done) { CloudAuth::SignInWithGoogleIdToken("forged", done); });
  EXPECT_EQ(forged.Status, CloudAuth::TaskStatus::Faulted);
}

TEST_F(CloudAuthTest, AnUnsubscribedListenerIsNotCalled) {
  changed_.Reset();
  Anonymous();
  // changes_ still owns the counter, so it can be read after the subscription is gone.
  EXPECT_EQ(*changes_, 0);
}

TEST_F(CloudAuthTest, AnUnreadableKeptUserIsSetAsideAndNobodyIsSignedIn) {
  // The object is never closed, so it cannot be parsed. The running engine is not asked for it;
  // the next launch is the one that meets the damaged file.
  ASSERT_TRUE(platform::DurableFile::WriteAtomically(CloudAuth::UserFilePath(), "{\"uid\": 3"));
  Restart();
  EXPECT_FALSE(CloudAuth::CurrentUser());
  EXPECT_TRUE(fs::exists(CloudAuth::UserFilePath() + ".corrupt-1"));
}

}  // namespace
