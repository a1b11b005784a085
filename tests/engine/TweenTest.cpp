/*
 * Checks how tweens move properties over time and how they end. The fixture builds one object with
 * a rectangle, a canvas group and an image; a test starts tweens on these through TweenManager,
 * advances the engine and reads the property back. Frames last 0.05 s, so the durations and delays
 * used here are whole numbers of frames and midpoints can be computed by hand. The last tests
 * check the easing curves directly, without an engine.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/TweenManager.h"
#include "tests/support/TestApp.h"

namespace {

using engine::TweenManager;

class TweenTest : public testing_support::EngineTest {
 protected:
  TweenTest() {
    Eng().SetFrameSeconds(0.05);
    Eng().StepFrames(1);  // the first frame has no duration
    auto& o = SceneRef().CreateGameObject("Element");
    rect_ = &o.AddComponent<engine::RectTransform>();
    group_ = &o.AddComponent<engine::CanvasGroup>();
    image_ = &o.AddComponent<engine::Image>();
  }
  engine::RectTransform* rect_;
  engine::CanvasGroup* group_;
  engine::Image* image_;
};

// From alpha 1 to 0 in 0.3 s, a linear tween is at 1 - 0.15 / 0.3 = 0.5 after three frames. The
// extra second at the end would show a callback that runs again.
TEST_F(TweenTest, AlphaReachesItsEndAtTheDurationAndCompletesOnce) {
  int completions = 0;
  auto t = TweenManager::ToAlpha(group_, 0, 0.3);
  t->SetEase(engine::Ease::Linear).OnComplete([&] { ++completions; });
  Eng().Advance(0.15);
  EXPECT_NEAR(group_->alpha, 0.5f, 1e-4);
  EXPECT_TRUE(t->IsActive());
  Eng().Advance(0.15);
  EXPECT_FLOAT_EQ(group_->alpha, 0);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(t->IsComplete());
  Eng().Advance(1);
  EXPECT_EQ(completions, 1);
}

// Half of 0.4 s takes x from 0 to 50. A killed tween is neither active nor complete, so callers
// can tell it apart from one that reached its end.
TEST_F(TweenTest, KilledTweenStaysWhereItWasAndNeverCompletes) {
  bool completed = false;
  auto t = TweenManager::LocalMoveX(rect_, 100, 0.4);
  t->SetEase(engine::Ease::Linear).OnComplete([&] { completed = true; });
  Eng().Advance(0.2);
  t->Kill();
  const float x = rect_->LocalPosition().x;
  EXPECT_NEAR(x, 50, 1e-3);
  Eng().Advance(1);
  EXPECT_FALSE(completed);
  EXPECT_FLOAT_EQ(rect_->LocalPosition().x, x);
  EXPECT_FALSE(t->IsActive());
  EXPECT_FALSE(t->IsComplete());
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndRunsTheCallback) {
  bool completed = false;
  auto t = TweenManager::ToColor(image_, engine::Color(0, 0, 0, 1), 1);
  t->OnComplete([&] { completed = true; });
  Eng().Advance(0.1);
  // With true, the end value is written and the callback runs inside this call, so no further
  // frame is needed before the checks.
  t->Kill(true);
  EXPECT_TRUE(completed);
  EXPECT_EQ(image_->color, engine::Color(0, 0, 0, 1));
}

TEST_F(TweenTest, DelayHoldsTheStartAndTheStartValueIsTakenWhenItEnds) {
  auto t = TweenManager::AnchorPos3D(rect_, {0, 200, 0}, 0.2);
  t->SetDelay(0.3).SetEase(engine::Ease::Linear);
  Eng().Advance(0.2);
  // The start value is read when the delay is over, so this move counts. Half of the 0.2 s then
  // gives 100 + (200 - 100) / 2 = 150; a start value read at creation would have given 100 there.
  rect_->SetAnchoredPosition3D({0, 100, 0});  // moved while the tween still waits
  Eng().Advance(0.1);
  EXPECT_FLOAT_EQ(rect_->AnchoredPosition3D().y, 100);
  Eng().Advance(0.1);
  EXPECT_NEAR(rect_->AnchoredPosition3D().y, 150, 1e-3);
  Eng().Advance(0.1);
  EXPECT_FLOAT_EQ(rect_->AnchoredPosition3D().y, 200);
  EXPECT_TRUE(t->IsComplete());
}

// Without snapping the six frames would give about 1.67, 3.33, 5, 6.67, 8.33 and 10, so most of
// them would fail the whole-number check.
TEST_F(TweenTest, SnappingWritesWholeUnits) {
  TweenManager::LocalMoveY(rect_, 10, 0.3, true)->SetEase(engine::Ease::Linear);
  for (int i = 0; i < 6; ++i) {
    Eng().StepFrames(1);
    const float y = rect_->LocalPosition().y;
    EXPECT_FLOAT_EQ(y, std::round(y));
  }
  EXPECT_FLOAT_EQ(rect_->LocalPosition().y, 10);
}

// The loop count is in legs, not in round trips: two loops of 0.2 s go from 1 to 0.5 and back.
// After 0.3 s the second leg is half done, at 0.75, and the callback waits for the end of that
// leg.
TEST_F(TweenTest, YoyoCountEndsBackAtTheStartAfterBothLegs) {
  rect_->SetLocalScale(engine::Vector3::One());
  bool completed = false;
  auto t = TweenManager::Scale(rect_, {0.5f, 0.5f, 0.5f}, 0.2);
  t->SetLoops(2, engine::LoopType::Yoyo).SetEase(engine::Ease::Linear).OnComplete([&] { completed = true; });
  Eng().Advance(0.2);
  EXPECT_NEAR(rect_->LocalScale().x, 0.5f, 1e-4);
  Eng().Advance(0.1);
  EXPECT_NEAR(rect_->LocalScale().x, 0.75f, 1e-4);
  EXPECT_FALSE(completed);
  Eng().Advance(0.1);
  EXPECT_FLOAT_EQ(rect_->LocalScale().x, 1);
  EXPECT_TRUE(completed);
}

TEST_F(TweenTest, InfiniteYoyoKeepsGoingUntilKilled) {
  // There is no target here to kill the tween by, so it has to be ended through its handle. Ten
  // seconds are a hundred legs of 0.1 s, and the kill takes effect in the active count at once.
  auto t = TweenManager::ToFloat(nullptr, [] { return 0.0f; }, [](float) {}, 1, 0.1);
  t->SetLoops(-1, engine::LoopType::Yoyo);
  Eng().Advance(10);
  EXPECT_TRUE(t->IsActive());
  t->Kill();
  EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

// The check runs after every frame, not just at the end, so the earlier tween may not show through
// even once. Ten frames make up the full 0.5 s.
TEST_F(TweenTest, LaterTweenOnTheSamePropertyWins) {
  TweenManager::LocalMoveX(rect_, 100, 0.5)->SetEase(engine::Ease::Linear);
  TweenManager::LocalMoveX(rect_, -100, 0.5)->SetEase(engine::Ease::Linear);
  for (int i = 0; i < 10; ++i) {
    Eng().StepFrames(1);
    EXPECT_LT(rect_->LocalPosition().x, 0);
  }
  EXPECT_FLOAT_EQ(rect_->LocalPosition().x, -100);
}

TEST_F(TweenTest, KillAllOfATargetLeavesOtherTargetsRunning) {
  auto& other = SceneRef().CreateGameObject("Other").AddComponent<engine::CanvasGroup>();
  bool otherDone = false;
  bool mineDone = false;
  TweenManager::ToAlpha(group_, 0, 0.2)->OnComplete([&] { mineDone = true; });
  TweenManager::LocalMoveX(rect_, 5, 0.2)->OnComplete([&] { mineDone = true; });
  TweenManager::ToAlpha(&other, 0, 0.2)->OnComplete([&] { otherDone = true; });
  // A target is the component, not its object. The group and the rectangle sit on the same object,
  // yet killing by one leaves the tween of the other alone, so two calls are needed and each
  // returns 1.
  EXPECT_EQ(TweenManager::Kill(group_), 1);
  EXPECT_EQ(TweenManager::Kill(rect_), 1);
  Eng().Advance(0.3);
  EXPECT_FALSE(mineDone);
  EXPECT_TRUE(otherDone);
}

// At half speed the first 0.2 s move the tween by 0.1 s, and the second 0.2 s bring it to its full
// duration.
TEST_F(TweenTest, FollowsScaledFrameTime) {
  Eng().timeScale = 0.5;
  auto t = TweenManager::ToAlpha(group_, 0, 0.2);
  Eng().Advance(0.2);
  EXPECT_TRUE(t->IsActive());
  Eng().Advance(0.2);
  EXPECT_TRUE(t->IsComplete());
}

TEST_F(TweenTest, DestroyingTheTargetKillsItsTweens) {
  auto& o = SceneRef().CreateGameObject("Doomed");
  auto& g = o.AddComponent<engine::CanvasGroup>();
  bool completed = false;
  auto t = TweenManager::ToAlpha(&g, 0, 0.5);
  t->OnComplete([&] { completed = true; });
  // The handle can still be asked after the object is gone. The tween ends as if killed without
  // completion, so the callback does not run.
  engine::GameObject::Destroy(&o);
  Eng().Advance(1);
  EXPECT_FALSE(t->IsActive());
  EXPECT_FALSE(completed);
}

// The callback adds a tween while the manager is in the middle of its update, which that loop has
// to withstand. The new tween starts moving in the next frame: alpha is still exactly 0 after the
// first 0.1 s and reaches 1 after the second.
TEST_F(TweenTest, CallbackMayStartTheNextTweenOnTheSameTarget) {
  TweenManager::ToAlpha(group_, 0, 0.1)->OnComplete([this] { TweenManager::ToAlpha(group_, 1, 0.1); });
  Eng().Advance(0.1);
  EXPECT_FLOAT_EQ(group_->alpha, 0);
  Eng().Advance(0.1);
  EXPECT_FLOAT_EQ(group_->alpha, 1);
}

struct EaseCase {
  engine::Ease ease;
  float mid;  // value at t = 0.5
};

class EaseTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTest, CurvesRunFromZeroToOneWithTheirMidpoint) {
  EXPECT_FLOAT_EQ(engine::EaseValue(GetParam().ease, 0), 0);
  EXPECT_FLOAT_EQ(engine::EaseValue(GetParam().ease, 1), 1);
  EXPECT_NEAR(engine::EaseValue(GetParam().ease, 0.5f), GetParam().mid, 1e-3);
}

// The midpoints follow from the usual formulas: InCubic is 0.5 cubed, 0.125, and OutCubic mirrors
// it as 1 - 0.125. InSine is 1 - cos(45°), about 0.29289. OutBack is already past 1 at the middle
// because it overshoots before it settles.
INSTANTIATE_TEST_SUITE_P(Standard, EaseTest,
                         ::testing::Values(EaseCase{engine::Ease::Linear, 0.5f}, EaseCase{engine::Ease::InQuad, 0.25f},
                                           EaseCase{engine::Ease::OutQuad, 0.75f}, EaseCase{engine::Ease::InOutQuad, 0.5f},
                                           EaseCase{engine::Ease::InCubic, 0.125f}, EaseCase{engine::Ease::OutCubic, 0.875f},
                                           EaseCase{engine::Ease::InSine, 0.29289f}, EaseCase{engine::Ease::OutBounce, 0.765625f},
                                           EaseCase{engine::Ease::InOutSine, 0.5f}, EaseCase{engine::Ease::OutBack, 1.0876975f}));

// Code that uses these curves has to accept progress below 0 and above 1, so eased values must not
// be clamped to the unit range.
TEST(EaseOvershoot, BackAndElasticLeaveTheUnitRange) {
  EXPECT_LT(engine::EaseValue(engine::Ease::InBack, 0.2f), 0);
  EXPECT_GT(engine::EaseValue(engine::Ease::OutElastic, 0.1f), 1);
}

}  // namespace
