/*
 * Checks that a slider clamps its value to its range and reports a value only when it differs from
 * the one before, with the reports collected by a subscription in the fixture.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Slider.h"
#include "tests/support/TestApp.h"

namespace {

class SliderTest : public testing_support::EngineTest {
 protected:
  SliderTest() {
    slider_ = &SceneRef().CreateGameObject("Slider").AddComponent<engine::Slider>();
    sub_ = slider_->onValueChanged.Subscribe([this](float v) { reported_.push_back(v); });
  }
  engine::Slider* slider_;
  engine::Subscription sub_;
  std::vector<float> reported_;
};

TEST_F(SliderTest, ValueStaysInRangeAndOnlyChangesAreReported) {
  struct Case {
    float set;
    float expected;
    bool reported;
  };
  slider_->SetRange(0.0f, 10.0f);
  // The order matters, since each row starts from the value the last one left. Setting 11 clamps
  // to 10, which the slider already holds after 12, so nothing is reported.
  const Case cases[] = {{4.0f, 4.0f, true}, {4.0f, 4.0f, false}, {12.0f, 10.0f, true},
                        {11.0f, 10.0f, false}, {-3.0f, 0.0f, true}};
  for (const Case& c : cases) {
    reported_.clear();
    slider_->SetValue(c.set);
    EXPECT_FLOAT_EQ(slider_->Value(), c.expected) << c.set;
    EXPECT_EQ(reported_.size(), c.reported ? 1u : 0u) << c.set;
  }
}

TEST_F(SliderTest, NarrowingTheRangeReclampsAndReportsButSilentSetDoesNot) {
  slider_->SetRange(0.0f, 10.0f);
  slider_->SetValueWithoutNotify(8.0f);
  EXPECT_FLOAT_EQ(slider_->Value(), 8.0f);
  EXPECT_TRUE(reported_.empty());
  // The bounds are swapped to 2 and 5, and the silent 8 is pulled down to 5. That change is
  // reported once.
  slider_->SetRange(5.0f, 2.0f);  // given backwards
  EXPECT_FLOAT_EQ(slider_->MinValue(), 2.0f);
  EXPECT_FLOAT_EQ(slider_->MaxValue(), 5.0f);
  EXPECT_FLOAT_EQ(slider_->Value(), 5.0f);
  EXPECT_EQ(reported_, std::vector<float>{5.0f});
}

}  // namespace
