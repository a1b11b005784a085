// Aspect fitter: sizes the driven side of its rectangle from the other in the layout pass, and
// leaves it alone without a mode or a usable ratio.
#include <gtest/gtest.h>

#include "engine/AspectRatioFitter.h"
#include "engine/RectTransform.h"
#include "tests/support/TestApp.h"

namespace {

class AspectRatioFitterTest : public testing_support::EngineTest {};

TEST_F(AspectRatioFitterTest, SizesTheDrivenSideFromTheOtherEachFrame) {
  struct Case {
    engine::AspectRatioFitter::AspectMode mode;
    float ratio;
    float width;
    float height;
  };
  using Mode = engine::AspectRatioFitter::AspectMode;
  const Case cases[] = {
      {Mode::WidthControlsHeight, 2.0f, 400, 200},
      {Mode::HeightControlsWidth, 2.0f, 600, 300},
      {Mode::None, 2.0f, 400, 300},
      {Mode::WidthControlsHeight, 0.0f, 400, 300},
  };
  for (const auto& c : cases) {
    auto& object = SceneRef().CreateGameObject("Fitted");
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetSize(400, 300);
    auto& fitter = object.AddComponent<engine::AspectRatioFitter>();
    fitter.aspectMode = c.mode;
    fitter.aspectRatio = c.ratio;
    Eng().StepFrames(1);
    EXPECT_FLOAT_EQ(rect.Width(), c.width);
    EXPECT_FLOAT_EQ(rect.Height(), c.height);
  }
}

}  // namespace
