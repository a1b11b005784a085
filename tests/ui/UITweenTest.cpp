/*
 * Runs the UI tweens on a hand-driven clock and checks where position, alpha and scale stand at
 * chosen moments. Each test makes an element inactive, sets its tween up, activates it and then
 * advances the time. The tweens here take 0.3 seconds a leg unless a delay is added, and most
 * expected values are the share of the way covered by then.
 */
#include <gtest/gtest.h>

#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "tests/support/TestApp.h"
#include "ui/UIButtonClickScaleTween.h"
#include "ui/UIFadeTween.h"
#include "ui/UIMoveInTween.h"
#include "ui/UIMoveOutTween.h"
#include "ui/UIPulseTween.h"
#include "ui/UIScaleTween.h"

namespace {

using namespace com::ondrel::Velmora::UI;

class UITweenTest : public testing_support::EngineTest {
 protected:
  UITweenTest() {
    // Frames of 0.05 seconds divide the times used below evenly, so an advance ends on a whole
    // frame.
    Eng().SetFrameSeconds(0.05);
    Eng().StepFrames(1);
  }
  // An element authored at `at`, inactive until the caller has set the tween up.
  template <typename T>
  T& Make(engine::Vector3 at = {}) {
    // The element is left inactive because some tweens act on being enabled, and their fields must
    // be set before that.
    auto& o = SceneRef().CreateGameObject("Element");
    o.SetActive(false);
    o.AddComponent<engine::RectTransform>().SetAnchoredPosition3D(at);
    o.AddComponent<engine::Image>();
    return o.AddComponent<T>();
  }
  static engine::Vector3 Pos(UITween& t) { return t.RectTransform()->AnchoredPosition3D(); }
};

TEST_F(UITweenTest, MoveInStartsOffScreenEachTimeItIsEnabledAndSlidesHomeAfterItsDelay) {
  auto& t = Make<UIMoveInTween>({10, 20, 0});
  t.isStartTweenAtOnEnable = true;
  t.delay = 0.1f;
  t.easeType = engine::Ease::Linear;
  t.GetGameObject().SetActive(true);
  EXPECT_EQ(Pos(t), engine::Vector3(1010, 20, 0));
  Eng().Advance(0.1);
  EXPECT_EQ(Pos(t), engine::Vector3(1010, 20, 0));
  Eng().Advance(0.15);
  // After the 0.1 second delay, 0.15 of 0.3 seconds is half the slide: 1010 - 500 = 510.
  EXPECT_NEAR(Pos(t).x, 510, 1e-2);
  Eng().Advance(0.15);
  EXPECT_EQ(Pos(t), engine::Vector3(10, 20, 0));
  t.GetGameObject().SetActive(false);
  t.GetGameObject().SetActive(true);
  EXPECT_EQ(Pos(t), engine::Vector3(1010, 20, 0));
}

// The name gives the direction of travel from the off-screen place towards home: HorizontalLeft
// sits at x 1000 and enters leftwards, VerticalUp sits at y -1000 and enters upwards.
TEST_F(UITweenTest, MoveTypesPlaceTheOffScreenPosition) {
  const std::pair<UIMoveTween::MoveType, engine::Vector3> cases[] = {
      {UIMoveTween::MoveType::HorizontalLeft, {1000, 0, 0}},
      {UIMoveTween::MoveType::HorizontalRight, {-1000, 0, 0}},
      {UIMoveTween::MoveType::VerticalUp, {0, -1000, 0}},
      {UIMoveTween::MoveType::VerticalDown, {0, 1000, 0}}};
  for (const auto& [type, expected] : cases) {
    auto& t = Make<UIMoveOutTween>();
    t.currentMoveType = type;
    t.GetGameObject().SetActive(true);
    // Computes the positions without playing; for a move out the target is the off-screen position
    // itself.
    t.SetTweenPositions();
    EXPECT_EQ(t.offScreenPosition, expected);
    EXPECT_EQ(t.targetPosition, expected);
  }
}

TEST_F(UITweenTest, MoveOutPlayedTwiceGoesAFurtherOffsetAway) {
  auto& t = Make<UIMoveOutTween>();
  t.GetGameObject().SetActive(true);
  t.PlayTween();
  Eng().Advance(0.3);
  EXPECT_EQ(Pos(t), engine::Vector3(1000, 0, 0));
  // The offset is measured from where the element stands when played, so the second run goes from
  // 1000 to 2000.
  t.PlayTween();
  Eng().Advance(0.3);
  EXPECT_EQ(Pos(t), engine::Vector3(2000, 0, 0));
}

TEST_F(UITweenTest, MoveOutDeactivatesAtTheEndAndEnablingDoesNotBringItBack) {
  auto& t = Make<UIMoveOutTween>();
  t.isDeactivateAfterComplete = true;
  t.GetGameObject().SetActive(true);
  t.PlayTween();
  // 0.25 of 0.3 seconds: still moving, so the object must not be switched off yet.
  Eng().Advance(0.25);
  EXPECT_TRUE(t.GetGameObject().ActiveSelf());
  Eng().Advance(0.05);
  EXPECT_FALSE(t.GetGameObject().ActiveSelf());
  t.GetGameObject().SetActive(true);
  EXPECT_EQ(Pos(t), engine::Vector3(1000, 0, 0));
}

TEST_F(UITweenTest, FollowTweenStartsOnlyAfterCompletionNeverAfterAKill) {
  auto& first = Make<UIMoveOutTween>();
  auto& second = Make<UIMoveOutTween>();
  first.followTween = &second;
  first.GetGameObject().SetActive(true);
  second.GetGameObject().SetActive(true);
  first.PlayTween();
  Eng().Advance(0.1);
  first.KillTween();
  // Far longer than the killed tween had left, so a follow-up that was merely late would show
  // here.
  Eng().Advance(1);
  EXPECT_EQ(Pos(second), engine::Vector3(0, 0, 0));
  first.PlayTween();
  Eng().Advance(0.3);
  EXPECT_EQ(Pos(second), engine::Vector3(0, 0, 0));
  // The second tween begins when the first completes, at the end of this advance, so it is running
  // but has not moved yet.
  EXPECT_NE(second.RunningTween(), nullptr);
  Eng().Advance(0.3);
  EXPECT_EQ(Pos(second), engine::Vector3(1000, 0, 0));
}

TEST_F(UITweenTest, FadeSetsTheStartAlphaAndReachesTheEnd) {
  auto& t = Make<UIFadeTween>();
  t.startFade = 0.2f;
  t.endFade = 0.8f;
  t.GetGameObject().SetActive(true);
  t.PlayTween();
  // Playing writes the start alpha at once, before any frame passes.
  EXPECT_FLOAT_EQ(t.graphic->color.a, 0.2f);
  Eng().Advance(0.3);
  EXPECT_FLOAT_EQ(t.graphic->color.a, 0.8f);
}

TEST_F(UITweenTest, ScaleAndPulseSnapToTheirStartScaleWhenEnabled) {
  auto& scale = Make<UIScaleTween>();
  scale.startScale = {0.5f, 0.5f, 1};
  scale.endScale = {2, 2, 1};
  scale.GetGameObject().SetActive(true);
  EXPECT_EQ(scale.RectTransform()->LocalScale(), engine::Vector3(0.5f, 0.5f, 1));
  scale.PlayTween();
  Eng().Advance(0.3);
  EXPECT_EQ(scale.RectTransform()->LocalScale(), engine::Vector3(2, 2, 1));
  // A finished scale tween stays reachable and reports itself complete.
  EXPECT_TRUE(scale.RunningTween()->IsComplete());

  auto& pulse = Make<UIPulseTween>();
  pulse.startScale = {1, 1, 1};
  pulse.endScale = {1.2f, 1.2f, 1};
  pulse.isStartTweenAtOnEnable = true;
  pulse.easeType = engine::Ease::Linear;
  pulse.GetGameObject().SetActive(true);
  Eng().Advance(0.3);
  EXPECT_NEAR(pulse.RectTransform()->LocalScale().x, 1.2f, 1e-4);
  Eng().Advance(0.3);
  EXPECT_NEAR(pulse.RectTransform()->LocalScale().x, 1.0f, 1e-4);
  // The pulse goes 0.3 seconds up and 0.3 back and keeps repeating; disabling the object is what
  // ends it and drops the tween.
  Eng().Advance(10);
  EXPECT_TRUE(pulse.RunningTween()->IsActive());
  pulse.GetGameObject().SetActive(false);
  EXPECT_EQ(pulse.RunningTween(), nullptr);
}

TEST_F(UITweenTest, PressFeedbackTakesTwoLegsAndReturnsToTheRestingScale) {
  auto& t = Make<UIButtonClickScaleTween>();
  t.easeType = engine::Ease::Linear;
  t.GetGameObject().SetActive(true);
  t.PlayTween();
  Eng().Advance(0.3);
  EXPECT_NEAR(t.RectTransform()->LocalScale().x, 0.9f, 1e-4);
  Eng().Advance(0.3);
  EXPECT_FLOAT_EQ(t.RectTransform()->LocalScale().x, 1.0f);
  // Both legs are over after 0.6 seconds, and the tween does not loop like the pulse.
  EXPECT_FALSE(t.RunningTween()->IsActive());
}

TEST_F(UITweenTest, SecondQuickPressRestartsFromWhereTheFirstWasAndStillEndsAtRest) {
  auto& t = Make<UIButtonClickScaleTween>();
  t.easeType = engine::Ease::Linear;
  t.GetGameObject().SetActive(true);
  t.PlayTween();
  Eng().Advance(0.15);
  const float caught = t.RectTransform()->LocalScale().x;
  EXPECT_NEAR(caught, 0.95f, 1e-4);
  t.PlayTween();
  Eng().StepFrames(1);
  // Restarting from the caught 0.95 goes lower. A restart from 1 would have covered one frame of
  // six, about 0.983, and failed here.
  EXPECT_LT(t.RectTransform()->LocalScale().x, caught);
  Eng().Advance(0.6);
  // The end is the resting scale of 1 and not the 0.95 at which the second press caught it, so
  // quick presses do not shrink the button for good.
  EXPECT_FLOAT_EQ(t.RectTransform()->LocalScale().x, 1.0f);
}

}  // namespace
