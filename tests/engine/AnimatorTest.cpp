/*
 * Checks that parameter names hash to stable, distinct ids, and that an animator keeps float,
 * integer, bool and trigger values under one id without mixing them.
 */
#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "tests/support/TestApp.h"

namespace {

class AnimatorTest : public testing_support::EngineTest {
 protected:
  engine::Animator& animator_ = SceneRef().CreateGameObject("Anim").AddComponent<engine::Animator>();
};

TEST_F(AnimatorTest, HashIsStableAndTellsNamesApart) {
  EXPECT_EQ(engine::Animator::StringToHash("Speed"), engine::Animator::StringToHash("Speed"));
  // Case counts, so two names differing only in case are two parameters.
  EXPECT_NE(engine::Animator::StringToHash("Speed"), engine::Animator::StringToHash("speed"));
  EXPECT_NE(engine::Animator::StringToHash(""), engine::Animator::StringToHash("a"));
}

TEST_F(AnimatorTest, ParametersOfEachKindAreKeptApartAndDefaultToZero) {
  const int speed = engine::Animator::StringToHash("Speed");
  EXPECT_FLOAT_EQ(animator_.GetFloat(speed), 0.0f);
  EXPECT_EQ(animator_.GetInteger(speed), 0);
  EXPECT_FALSE(animator_.GetBool(speed));
  // Set by name here and read by hash below: both forms must reach the same entry.
  animator_.SetFloat("Speed", 2.5f);
  animator_.SetInteger(speed, 3);
  animator_.SetBool(speed, true);
  EXPECT_FLOAT_EQ(animator_.GetFloat(speed), 2.5f);
  EXPECT_EQ(animator_.GetInteger(speed), 3);
  EXPECT_TRUE(animator_.GetBool(speed));
  EXPECT_FLOAT_EQ(animator_.GetFloat("Other"), 0.0f);

  // The bool stored as true under this id must not make the trigger look set.
  EXPECT_FALSE(animator_.IsTriggerSet(speed));
  animator_.SetTrigger(speed);
  EXPECT_TRUE(animator_.IsTriggerSet(speed));
  animator_.ResetTrigger(speed);
  EXPECT_FALSE(animator_.IsTriggerSet(speed));
}

}  // namespace
