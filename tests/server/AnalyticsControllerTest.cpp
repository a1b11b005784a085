// The analytics facade: its tutorial and test-device gates, the mirror event for in-app
// listeners, what reaches the analytics service in each form, and set-once properties.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameState.h"
#include "engine/Log.h"
#include "platform/AnalyticsService.h"
#include "platform/AppSettings.h"
#include "quiz/TutorialController.h"
#include "server/AnalyticsController.h"
#include "tests/server/BackendTestPeer.h"

namespace {

using com::ondrel::Velmora::GameState;
using com::ondrel::Velmora::Scripts::AnalyticsController;
using com::ondrel::Velmora::Tutorial::TutorialController;
using platform::AnalyticsService;
using platform::JsonValue;
using TutorialStep = TutorialController::TutorialStep;

// Calls to the analytics controller are watched at two ends: the in-app event, copied into
// `mirrored_` as name and properties, and the events and user properties that the analytics
// service recorded. `CallEverything` makes one call of each kind, so a test can read from both
// ends which kinds passed and in what form. Settings, tutorial state and device id are put in
// place before `Make`, and `Listen` comes before the calls, since the mirror keeps nothing for
// late subscribers.
struct Mirrored {
  std::string name;
  JsonValue properties;
};

// The backend fixture only for its data folder in a temp directory (the tutorial stores its step).
class AnalyticsControllerTest : public backend_test::BackendTestBase {
 protected:
  AnalyticsControllerTest() {
    // The key and the test devices are set in the constructor because the controller reads them as
    // it wakes, which happens within `Make`.
    platform::AppSettings::Set("analyticsApiKey", "0123456789abcdef0123456789abcdef");
    platform::AppSettings::Set("analyticsTestDeviceIds",
                               JsonValue::array({"test-device-1", "test-device-2"}));
  }

  AnalyticsController& Make() {
    analytics_ = &SceneRef().CreateGameObject("Analytics").AddComponent<AnalyticsController>();
    return *analytics_;
  }
  void Listen() {
    mirror_ = AnalyticsController::OnAnalyticsEvent.Subscribe(
        [this](const std::string& name, const JsonValue& properties) {
          mirrored_.push_back({name, properties});
        });
  }
  // Puts the tutorial on a step that counts as being in it. The assertion makes sure that the gate
  // is really closed before a test relies on it.
  void InTutorial() {
    auto& tutorial = SceneRef().CreateGameObject("Tutorial").AddComponent<TutorialController>();
    tutorial.SetCurrentTutorialStep(TutorialStep::ChooseCategories);
    ASSERT_TRUE(TutorialController::IsInTutorial());
  }
  // The device id lives in `GameState`. The gate compares it with the configured list of test
  // devices.
  void OnDevice(std::string deviceId) {
    SceneRef().CreateGameObject("GameState").AddComponent<GameState>().DeviceId =
        std::move(deviceId);
  }
  // Every kind of call once.
  void CallEverything() {
    analytics_->LogEvent("GameScreen", "GameScreen", "HomeScreen");
    analytics_->LogEvent("QuizLoaded", JsonValue{{"QuizCategoryId", "12"}});
    analytics_->LogEvent("QuizCancelledByGameQuit");
    analytics_->LogTutorialEvent("Tutorial", "Step", "ChooseCategories");
    analytics_->SetUserProperty("ConverterBoostCount", "3");
    analytics_->SetOnceUserProperty("InstallFrom", "organic");
    analytics_->SetUserID("4711");
  }
  // Names in the order in which the service recorded them; dropped events leave no gap.
  static std::vector<std::string> SentNames() {
    std::vector<std::string> names;
    for (const auto& e : AnalyticsService::Events()) names.push_back(e.Name);
    return names;
  }

  AnalyticsController* analytics_ = nullptr;
  std::vector<Mirrored> mirrored_;
  engine::Subscription mirror_;
};

TEST_F(AnalyticsControllerTest, Wake_StartsTheServiceWithTheConfiguredKeyAndTestDevices) {
  Make();
  // No frame is stepped after `Make`, so the instance, the service and the device list must be
  // ready as soon as the component is added.
  EXPECT_EQ(AnalyticsController::Instance, analytics_);
  EXPECT_TRUE(AnalyticsService::IsInitialized());
  EXPECT_EQ(AnalyticsService::ApiKey(), "0123456789abcdef0123456789abcdef");
  EXPECT_EQ(analytics_->TestDeviceIds,
            (std::vector<std::string>{"test-device-1", "test-device-2"}));
}

TEST_F(AnalyticsControllerTest, Tracked_EachFormIsMirroredAndSent) {
  Make();
  Listen();
  CallEverything();
  // Seven calls give four mirrored events: the three `LogEvent` forms and the tutorial event. The
  // two user properties and the user id are not mirrored.
  ASSERT_EQ(mirrored_.size(), 4u);
  EXPECT_EQ(mirrored_[0].name, "GameScreen");
  EXPECT_EQ(mirrored_[0].properties, (JsonValue{{"GameScreen", "HomeScreen"}}));
  EXPECT_EQ(mirrored_[1].properties, (JsonValue{{"QuizCategoryId", "12"}}));
  // The two ends differ for the name-only form: listeners get an empty object, while the service
  // gets no properties at all.
  EXPECT_EQ(mirrored_[2].properties, JsonValue::object());
  EXPECT_EQ(mirrored_[3].properties, (JsonValue{{"Step", "ChooseCategories"}}));

  const auto& sent = AnalyticsService::Events();
  EXPECT_EQ(SentNames(), (std::vector<std::string>{"GameScreen", "QuizLoaded",
                                                   "QuizCancelledByGameQuit", "Tutorial"}));
  EXPECT_EQ(sent[0].Properties, (JsonValue{{"GameScreen", "HomeScreen"}}));
  EXPECT_FALSE(sent[2].Properties.has_value()) << "the name-only form carries no properties";
  EXPECT_EQ(AnalyticsService::UserProperty("ConverterBoostCount"), "3");
  EXPECT_EQ(AnalyticsService::UserProperty("InstallFrom"), "organic");
  EXPECT_EQ(AnalyticsService::UserId(), "4711");
  EXPECT_TRUE(engine::Log::Contains(
      "EventName: GameScreen eventParameter: GameScreen eventValue: HomeScreen"));
}

TEST_F(AnalyticsControllerTest, NameOnly_WithoutListenersIsSentWithoutAMap) {
  // `Listen` is left out on purpose, so the event has no subscriber and must still reach the
  // service.
  Make();
  analytics_->LogEvent("QuizCancelledByGameQuit");
  ASSERT_EQ(AnalyticsService::Events().size(), 1u);
  EXPECT_FALSE(AnalyticsService::Events()[0].Properties.has_value());
}

// Each row gives the names expected at the service and at the mirror. The lists are equal in every
// row, so a dropped event must not reach in-app listeners either.
TEST_F(AnalyticsControllerTest, Gates_DropWhatTheTutorialAndTestDevicesMustNotSend) {
  struct Case {
    const char* what;
    bool tutorial;
    std::string device;
    std::vector<std::string> sent;
    std::vector<std::string> mirrored;
    bool userProperty;
  };
  // In the tutorial only `LogTutorialEvent` passes. A test device drops that one too, so in the
  // third row, where both gates apply, nothing is sent.
  const Case cases[] = {
      {"during the tutorial", true, "player-device", {"Tutorial"}, {"Tutorial"}, false},
      {"on a test device", false, "test-device-2", {}, {}, false},
      {"on a test device in the tutorial", true, "test-device-1", {}, {}, false},
      {"an ordinary device",
       false,
       "player-device",
       {"GameScreen", "QuizLoaded", "QuizCancelledByGameQuit", "Tutorial"},
       {"GameScreen", "QuizLoaded", "QuizCancelledByGameQuit", "Tutorial"},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The old engine is destroyed before the next one is created. Assigning the new one directly
    // would build it while the old one was still alive.
    engine_.reset();
    engine::Log::ClearCaptured();
    engine_ = std::make_unique<engine::Engine>(std::make_shared<engine::TestClock>());
    scene_ = &engine_->CreateScene("Test");
    // The list belongs to the fixture and outlives the engine, so the events of the previous row
    // are removed by hand.
    mirrored_.clear();
    platform::AppSettings::Set("analyticsTestDeviceIds",
                               JsonValue::array({"test-device-1", "test-device-2"}));
    // Tutorial and device are set up before the controller is made and before any call, so both
    // gates already apply to the first event.
    if (c.tutorial) InTutorial();
    OnDevice(c.device);
    Make();
    Listen();
    CallEverything();

    EXPECT_EQ(SentNames(), c.sent);
    std::vector<std::string> mirroredNames;
    for (const auto& m : mirrored_) mirroredNames.push_back(m.name);
    EXPECT_EQ(mirroredNames, c.mirrored);
    // `SetUserProperty` is held back by both gates, unlike `SetOnceUserProperty` and `SetUserID`.
    // Only the ordinary device ends up with a value here.
    EXPECT_EQ(AnalyticsService::UserProperty("ConverterBoostCount").has_value(), c.userProperty);
    // Never dropped.
    EXPECT_EQ(AnalyticsService::UserProperty("InstallFrom"), "organic");
    EXPECT_EQ(AnalyticsService::UserId(), "4711");
    // The three-text form writes its line also when the event is dropped.
    EXPECT_TRUE(engine::Log::Contains(
        "EventName: GameScreen eventParameter: GameScreen eventValue: HomeScreen"));
  }
}

TEST_F(AnalyticsControllerTest, SetOnce_KeepsTheFirstValueWhileSetOverwrites) {
  Make();
  // The same name is set twice in each way: of "facebook" then "organic" the first stays, of "1"
  // then "2" the last.
  analytics_->SetOnceUserProperty("InstallFrom", "facebook");
  analytics_->SetOnceUserProperty("InstallFrom", "organic");
  analytics_->SetUserProperty("ConverterBoostCount", "1");
  analytics_->SetUserProperty("ConverterBoostCount", "2");
  EXPECT_EQ(AnalyticsService::UserProperty("InstallFrom"), "facebook");
  EXPECT_EQ(AnalyticsService::UserProperty("ConverterBoostCount"), "2");
}

}  // namespace
