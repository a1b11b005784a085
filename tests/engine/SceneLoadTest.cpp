/*
 * Checks what the engine does at frame boundaries: a held-back scene load becomes active, posted
 * work runs and queued pointer events are delivered when a frame is stepped, not at the moment of
 * the call.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/MainThreadQueue.h"
#include "engine/Time.h"
#include "tests/support/TestApp.h"

namespace {

// Counts how often a component of the registered scene woke up, which shows whether the scene was
// really activated. The counter is static, so SetUp sets it back for each test.
class Marker : public engine::Component {
 public:
  static inline int awakened = 0;

 protected:
  void Awake() override { ++awakened; }
};

class SceneLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Marker::awakened = 0;
    engine::Engine::RegisterScene("Next", [](engine::Scene& s) {
      s.CreateGameObject("Marker").AddComponent<Marker>();
    });
  }
  engine::Engine engine_{std::make_shared<engine::TestClock>()};
};

TEST_F(SceneLoadTest, ActivationHeldBackUntilAllowedThenPreviousSceneUnloads) {
  engine_.CreateScene("Boot");
  auto load = engine_.LoadSceneAsync("Next");
  // Set before the first step, so the load has no frame in which it could activate. While held it
  // rests at 0.9 and wakes nothing in the new scene.
  load->allowSceneActivation = false;
  engine_.StepFrames(5);
  EXPECT_FALSE(load->IsDone());
  EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
  EXPECT_EQ(Marker::awakened, 0);
  load->allowSceneActivation = true;
  engine_.StepFrames(1);
  EXPECT_TRUE(load->IsDone());
  EXPECT_EQ(Marker::awakened, 1);
  EXPECT_EQ(engine_.FindScene("Boot"), nullptr);
  EXPECT_NE(engine_.FindScene("Next"), nullptr);
}

TEST_F(SceneLoadTest, MainThreadQueueDrainsAtTheStartOfAFrame) {
  engine_.CreateScene("Boot");
  int64_t ranAtFrame = -1;
  // Posting does not run the work in place. When it does run, the frame counter already shows the
  // new frame, hence 1 and not 0.
  engine::MainThreadQueue::Post([&] { ranAtFrame = engine::Time::FrameCount(); });
  EXPECT_EQ(ranAtFrame, -1);
  engine_.StepFrames(1);
  EXPECT_EQ(ranAtFrame, 1);
}

TEST_F(SceneLoadTest, PrimaryReleaseIsReportedForOneFrameAndRoutedToListeners) {
  engine_.CreateScene("Boot");
  int routed = 0;
  auto sub = engine::Input::OnPointerEvent.Subscribe([&](const engine::PointerEvent&) { ++routed; });
  engine::Input::Queue({engine::PointerEvent::Type::Press, 10, 10, 0});
  engine_.StepFrames(1);
  EXPECT_TRUE(engine::Input::PrimaryPointerDown());
  EXPECT_FALSE(engine::Input::PrimaryPointerReleasedThisFrame());
  // The release flag lasts for the frame that delivers the event and is gone after the next step.
  // The listener counts press and release once each, which gives 2.
  engine::Input::Queue({engine::PointerEvent::Type::Release, 10, 10, 0});
  engine_.StepFrames(1);
  EXPECT_TRUE(engine::Input::PrimaryPointerReleasedThisFrame());
  engine_.StepFrames(1);
  EXPECT_FALSE(engine::Input::PrimaryPointerReleasedThisFrame());
  EXPECT_EQ(routed, 2);
}

}  // namespace
