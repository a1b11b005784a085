// The social network SDK wrapper on the app's own SDK layer: initialisation and its event, app
// events only once the SDK is up, the login's cancel, and the tutorial's completion event.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "platform/AppSettings.h"
#include "platform/AttributionService.h"
#include "platform/Device.h"
#include "platform/SocialSdk.h"
#include "quiz/TutorialController.h"
#include "server/AdjustIoController.h"
#include "server/FacebookController.h"
#include "tests/support/TestApp.h"

namespace {

using com::ondrel::Velmora::Scripts::FacebookController;
using com::ondrel::Velmora::Tutorial::TutorialController;
using platform::SocialSdk;

// The controller is created by Build and not in SetUp, so a test can first arrange a failing SDK
// or a tutorial that has to exist earlier.
class FacebookControllerTest : public testing_support::EngineTest {
 protected:
  // The app id has to be stored before Build, since the controller hands it to the SDK while
  // starting. The handler reads facebook_ when the event is raised, so subscribing while that
  // pointer is still null is fine.
  void SetUp() override {
    platform::AppSettings::Set("facebookAppId", "1234567890");
    initialized_ = FacebookController::OnFacebookInitialized.Subscribe([this] {
      ++initializedEvents_;
      flagAtEvent_ = facebook_->IsFacebookInitialized();
    });
  }
  void Build() {
    facebook_ = &SceneRef().CreateGameObject("Facebook").AddComponent<FacebookController>();
  }

  FacebookController* facebook_ = nullptr;
  int initializedEvents_ = 0;
  // Starts as true so that a false afterwards proves the handler ran and saw the flag still unset.
  bool flagAtEvent_ = true;
  engine::Subscription initialized_;
};

// Listeners that ask IsFacebookInitialized from within the event get false; the flag turns true
// only after they have returned.
TEST_F(FacebookControllerTest, Start_InitialisesTheSdkThenRaisesTheEventBeforeSettingTheFlag) {
  Build();
  Eng().StepFrames(3);
  EXPECT_EQ(initializedEvents_, 1);
  EXPECT_FALSE(flagAtEvent_);
  EXPECT_TRUE(facebook_->IsFacebookInitialized());
  EXPECT_EQ(SocialSdk::ActivateCount(), 1);
  EXPECT_EQ(SocialSdk::AppId(), "1234567890");
}

TEST_F(FacebookControllerTest, Start_AFailedInitialisationIsLoggedAndNeverRaisesTheEvent) {
  // Set before Build, because initialisation runs in the frames that follow it.
  SocialSdk::SetInitFails(true);
  Build();
  Eng().StepFrames(3);
  // Sent after the failed start, this event must be dropped as well, which the empty list at the
  // end confirms.
  facebook_->LogAppEvent("QuizFinished");
  EXPECT_TRUE(engine::Log::Contains("Failed to Initialize the Facebook SDK"));
  EXPECT_EQ(initializedEvents_, 0);
  EXPECT_EQ(SocialSdk::ActivateCount(), 0);
  EXPECT_TRUE(SocialSdk::AppEvents().empty());
}

TEST_F(FacebookControllerTest, AppEvents_BeforeTheSdkIsUpAreDroppedNotKept) {
  Build();
  // No frame has run since Build, so the SDK is not up yet. Had the event been queued, it would
  // appear ahead of "QuizFinished" in the list below.
  facebook_->LogAppEvent("QuizCategoryBought");
  Eng().StepFrames(3);
  facebook_->LogAppEvent("QuizFinished");
  EXPECT_EQ(SocialSdk::AppEvents(), std::vector<std::string>{"QuizFinished"});
}

TEST_F(FacebookControllerTest, Login_ACancelIsLoggedAndASuccessLeavesTheSdkLoggedIn) {
  Build();
  Eng().StepFrames(3);
  std::vector<std::string> told;
  platform::Device::SetOutsideListener([&told](const std::string& line) { told.push_back(line); });
  // With no access token set, the SDK treats the login as cancelled and tells the outside listener
  // why.
  facebook_->FacebookLogin();
  Eng().StepFrames(2);
  EXPECT_EQ(SocialSdk::RequestedPermissions(),
            (std::vector<std::string>{"public_profile", "email"}));
  EXPECT_EQ(engine::Log::Count("User cancelled login"), 1u);
  EXPECT_FALSE(SocialSdk::IsLoggedIn());
  EXPECT_EQ(told,
            std::vector<std::string>{"(Facebook login stand-in: no account is set in the setting "
                                     "socialAccessToken, so nothing is linked)"});

  // From here a login succeeds. The message and cancel counts below stay at 1, so the second
  // attempt added neither.
  SocialSdk::SetLoginAccessToken("EAAB-token");
  facebook_->FacebookLogin();
  Eng().StepFrames(2);
  // The listener holds a reference to the local vector told, so it has to be removed before the
  // test returns.
  platform::Device::SetOutsideListener(nullptr);
  EXPECT_EQ(told.size(), 1u) << "a login with an account says nothing more";
  EXPECT_EQ(engine::Log::Count("User cancelled login"), 1u);
  EXPECT_EQ(SocialSdk::AccessTokenString(), "EAAB-token");
  // The token must not leak into the log, even on success.
  EXPECT_FALSE(engine::Log::Contains("EAAB-token"));
}

TEST_F(FacebookControllerTest, Tutorial_OnlyItsFinishSendsTheCompletionEventOnce) {
  auto& tutorial = SceneRef().CreateGameObject("Tutorial").AddComponent<TutorialController>();
  Build();
  Eng().StepFrames(3);
  for (auto step : {TutorialController::TutorialStep::ChooseCategories,
                    TutorialController::TutorialStep::BackToHomeScreen,
                    TutorialController::TutorialStep::Finish})
    tutorial.SetCurrentTutorialStep(step);
  // Comparing the whole list shows two things at once: the two earlier steps sent nothing, and
  // Finish sent a single event. The attribution check below works the same way.
  EXPECT_EQ(SocialSdk::AppEvents(), std::vector<std::string>{"fb_mobile_tutorial_completion"});
  using com::ondrel::Velmora::Scripts::AdjustIoController;
  EXPECT_EQ(platform::AttributionService::TrackedEvents(),
            std::vector<std::string>{AdjustIoController::EventToken(
                AdjustIoController::AttributionEvent::TutorialCompleted)});
}

}  // namespace
