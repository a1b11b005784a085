// The boot scene's loader: the main scene is built in the background but shown no earlier than
// 1.6 s after the boot scene started.
#include <gtest/gtest.h>

#include "core/PreLoad.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "tests/support/TestApp.h"

namespace {

class MainSceneMarker : public engine::Component {
 public:
  static inline int woke = 0;

 protected:
  void Awake() override { ++woke; }
};

class PreLoadTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    MainSceneMarker::woke = 0;
    engine::Engine::RegisterScene(PreLoad::MainSceneName, [](engine::Scene& scene) {
      scene.CreateGameObject("Marker").AddComponent<MainSceneMarker>();
    });
    engine::Engine::RegisterScene("Scenes/BootSceneForTest", [](engine::Scene& scene) {
      scene.CreateGameObject("Boot").AddComponent<PreLoad>();
    });
  }
};

TEST_F(PreLoadTest, MainScene_AppearsNoEarlierThanOnePointSixSeconds) {
  Eng().LoadScene("Scenes/BootSceneForTest");
  Eng().StepFrames(1);
  EXPECT_EQ(engine::Time::TargetFrameRate(), 60);

  // The background load is finished long before; the scene is still held back.
  while (engine::Time::GameTime() < 1.6 - 1e-9) {
    EXPECT_EQ(Eng().FindScene(PreLoad::MainSceneName), nullptr)
        << "at " << engine::Time::GameTime();
    EXPECT_EQ(MainSceneMarker::woke, 0);
    Eng().StepFrames(1);
  }
  Eng().StepFrames(3);
  ASSERT_NE(Eng().FindScene(PreLoad::MainSceneName), nullptr);
  EXPECT_EQ(Eng().ActiveScene(), Eng().FindScene(PreLoad::MainSceneName));
  EXPECT_EQ(MainSceneMarker::woke, 1);
  EXPECT_EQ(Eng().FindScene("Scenes/BootSceneForTest"), nullptr) << "the boot scene is unloaded";
}

}  // namespace
