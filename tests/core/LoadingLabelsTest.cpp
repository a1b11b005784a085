// The loading screen's labels: the current start-up step and the app's version.
#include <gtest/gtest.h>

#include "core/Balancing.h"
#include "core/Helpers.h"
#include "core/UISetAppVersion.h"
#include "core/UISetLoadingStep.h"
#include "core/UISetLoca.h"
#include "engine/Application.h"
#include "engine/Text.h"
#include "platform/AppSettings.h"
#include "platform/Localization.h"
#include "server/AnalyticsController.h"
#include "tests/support/TestApp.h"

namespace {

using com::ondrel::Velmora::UISetAppVersion;
using com::ondrel::Velmora::UISetLoadingStep;
using com::ondrel::Velmora::Scripts::AnalyticsController;

class LoadingLabelsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override { engine::Application::SetDataPath(VELMORA_DATA_DIR); }
  void TearDown() override { engine::Application::Reset(); }
};

TEST_F(LoadingLabelsTest, LoadingStep_ShowsTheTranslationOfEachAppStartStep) {
  auto& object = SceneRef().CreateGameObject("LoadingStep");
  auto& text = object.AddComponent<engine::Text>();
  object.AddComponent<UISetLoadingStep>();
  auto& analytics = SceneRef().CreateGameObject("Analytics").AddComponent<AnalyticsController>();

  for (const char* step :
       {"InternetConnected", "BalancingLoaded", "FirebaseConnected", "ActivitiesLoaded"}) {
    analytics.LogTutorialEvent("AppStart", "Step", step);
    EXPECT_EQ(text.text, platform::Localization::GetTranslation(step));
    EXPECT_NE(text.text, step) << "the shipped tables translate every step";
  }
  const std::string shown = text.text;
  analytics.LogTutorialEvent("LegalScreen", "Step", "Opened");
  EXPECT_EQ(text.text, shown) << "other events are ignored";

  object.SetActive(false);
  analytics.LogTutorialEvent("AppStart", "Step", "InternetConnected");
  EXPECT_EQ(text.text, shown) << "a disabled label does not listen";
}

TEST_F(LoadingLabelsTest, AppVersion_ShowsVersionAndBuildWhenEnabled) {
  platform::AppSettings::Set("versionName", "2.4.1");
  platform::AppSettings::Set("versionCode", 241);
  auto& object = SceneRef().CreateGameObject("Version");
  auto& text = object.AddComponent<engine::Text>();
  object.AddComponent<UISetAppVersion>();
  EXPECT_EQ(text.text, com::ondrel::Velmora::Scripts::Helpers::GetBundleVersion() + " (Build " +
                           com::ondrel::Velmora::Scripts::Helpers::GetBundleVersionCode() + ")");
  EXPECT_EQ(text.text.rfind("2.4.1 (Build ", 0), 0u) << text.text;
}

}  // namespace

namespace {

TEST_F(LoadingLabelsTest, SetLoca_ShowsTheIosKeyWhilePaymentsAreOff) {
  auto& balancing =
      SceneRef().CreateGameObject("Balancing").AddComponent<com::ondrel::Velmora::Balancing>();
  (void)balancing;
  struct Case {
    engine::RuntimePlatform platform;
    const char* shown;
  };
  for (const Case& c : {Case{engine::RuntimePlatform::Android, "Menu.EarnCoins"},
                        Case{engine::RuntimePlatform::IPhonePlayer, "Menu.EarnCoins.IOS"}}) {
    SCOPED_TRACE(c.shown);
    engine::Application::SetPlatform(c.platform);
    auto& object = SceneRef().CreateGameObject("Label");
    object.SetActive(false);
    auto& text = object.AddComponent<engine::Text>();
    auto& label = object.AddComponent<com::ondrel::Velmora::UISetLoca>();
    label.locaKey = "Menu.EarnCoins";
    object.SetActive(true);
    EXPECT_EQ(text.text, com::ondrel::Velmora::Scripts::Helpers::GetLocalizedString(c.shown));
  }
}

}  // namespace
