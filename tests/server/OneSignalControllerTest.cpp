// The push wrapper's start on the app's own push layer: the service is started without its
// permission prompt, start-up is told at once, tags wait for the start, and the stored push
// choice turns pushes on again.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "economy/Currency.h"
#include "economy/EnergyController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "platform/AppSettings.h"
#include "platform/PlayerPrefs.h"
#include "platform/PushService.h"
#include "quiz/TutorialController.h"
#include "server/OneSignalController.h"
#include "tests/support/TestApp.h"

namespace {

using com::ondrel::Velmora::Scripts::OneSignalController;
using com::ondrel::Velmora::Tutorial::TutorialController;
using platform::PushService;

// SetUp prepares the app id and the listener, and Build adds the component without running a
// frame. A test can therefore put tags, stored choices or energy in place, and the first
// StepFrames runs the start that acts on them.
class OneSignalControllerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    platform::AppSettings::Set("pushAppId", "5eb5a37e-b458-11e3-ac11-000c2940e62c");
    // Subscribed before the component exists, so an event raised at its start cannot be missed.
    initialized_ = OneSignalController::OnOneSignalInitialized.Subscribe([this] {
      ++initializedEvents_;
      // Records the service's state at the moment of the event, which shows that the service was
      // already running when start-up was told. Checking after the frames could not prove that
      // order.
      startedAtEvent_ = PushService::IsStarted();
    });
  }
  OneSignalController& Build() {
    return SceneRef().CreateGameObject("OneSignal").AddComponent<OneSignalController>();
  }

  int initializedEvents_ = 0;
  bool startedAtEvent_ = false;
  engine::Subscription initialized_;
};

TEST_F(OneSignalControllerTest, Start_StartsTheServiceWithoutItsPromptAndTellsStartUpOnce) {
  auto& push = Build();
  // No frame has run yet, so the service has not been started when this tag is sent.
  push.SendTag("Early", "True");
  // More frames than the start needs, so an event repeated on later frames would push the count
  // above 1.
  Eng().StepFrames(3);
  EXPECT_EQ(initializedEvents_, 1);
  EXPECT_TRUE(startedAtEvent_);
  EXPECT_TRUE(push.IsOneSignalInitialized());
  EXPECT_EQ(PushService::AppId(), "5eb5a37e-b458-11e3-ac11-000c2940e62c");
  EXPECT_FALSE(PushService::AutoPromptEnabled());
  // The service's ids are logged once they arrive.
  bool idLogged = false;
  // The prefix is 18 characters long, so a longer line means that something follows it. The id's
  // value is left open.
  for (const auto& line : engine::Log::Captured())
    if (line.text.rfind("#OneSignal UserID:", 0) == 0 && line.text.size() > 18) idLogged = true;
  EXPECT_TRUE(idLogged);
  // A tag sent before the start is lost; tags after it reach the service.
  EXPECT_EQ(PushService::Tags().count("Early"), 0u);
  push.SendTag("HasNoEnergy", "True");
  push.DeleteTag("HasNoEnergy");
  push.SendTag("DiamondsReached", "5-9");
  // Compares the whole map: the deleted tag is gone, the early one did not turn up later, and the
  // start added no tag of its own.
  EXPECT_EQ(PushService::Tags(), (std::map<std::string, std::string>{{"DiamondsReached", "5-9"}}));
}

TEST_F(OneSignalControllerTest, Start_TagsAPlayerInTheTutorialAsNotHavingUsedTheOffers) {
  // The tutorial controller is in the scene before the wrapper starts, as the start is when the
  // tag is set.
  SceneRef().CreateGameObject("Tutorial").AddComponent<TutorialController>();
  Build();
  Eng().StepFrames(1);
  EXPECT_EQ(PushService::Tags().at("NotUsedTheOfferwallOffers"), "True");
}

TEST_F(OneSignalControllerTest, Start_ClearsTheNoEnergyTagWhileThereIsEnergy) {
  using com::ondrel::Velmora::CurrencyType;
  using com::ondrel::Velmora::Currency;
  SceneRef().CreateGameObject("Energy").AddComponent<com::ondrel::Velmora::Scripts::EnergyController>();
  // The service keeps tags across launches; this one came from a run without energy.
  PushService::SendTag("HasNoEnergy", "True");
  // Added before the wrapper's first frame, because the start looks at the current energy to
  // decide whether the old tag still holds.
  Currency::GetShared(CurrencyType::Energy).Add(3);
  Build();
  Eng().StepFrames(1);
  EXPECT_EQ(PushService::Tags().count("HasNoEnergy"), 0u);
}

TEST_F(OneSignalControllerTest, Start_KeepsTheNoEnergyTagWithoutEnergy) {
  // The same setup as the test above except that no energy is added, so the difference in the tag
  // comes from the energy alone.
  SceneRef().CreateGameObject("Energy").AddComponent<com::ondrel::Velmora::Scripts::EnergyController>();
  PushService::SendTag("HasNoEnergy", "True");
  Build();
  Eng().StepFrames(1);
  EXPECT_EQ(PushService::Tags().count("HasNoEnergy"), 1u);
}

TEST_F(OneSignalControllerTest, PushChoice_IsStoredAndTurnsThePushesOnAndOff) {
  // Stored before the component is built, as a choice made in an earlier run would be.
  platform::PlayerPrefs::SetBool(OneSignalController::IsNotificationEnabledKey, true);
  auto& push = Build();
  Eng().StepFrames(1);
  // The start itself registers once for the stored choice; no call from the test is needed.
  EXPECT_EQ(PushService::RegisterCount(), 1);
  EXPECT_TRUE(PushService::Subscribed());

  // Each call flips the stored choice and the subscription together. Turning pushes off does not
  // register, turning them on does, so the count goes from 1 to 2 over the two calls.
  push.ChangePushNotifications();
  EXPECT_FALSE(OneSignalController::IsNotificationEnabled());
  EXPECT_FALSE(PushService::Subscribed());
  push.ChangePushNotifications();
  EXPECT_TRUE(OneSignalController::IsNotificationEnabled());
  EXPECT_TRUE(PushService::Subscribed());
  EXPECT_EQ(PushService::RegisterCount(), 2);
}

TEST_F(OneSignalControllerTest, Start_WithoutAStoredChoicePushesStayOff) {
  Build();
  Eng().StepFrames(1);
  // With nothing stored the choice reads as off, and the start must not register, since on iOS
  // registering is what brings up the system's permission prompt.
  EXPECT_EQ(PushService::RegisterCount(), 0);
  EXPECT_FALSE(PushService::Subscribed());
}

}  // namespace
