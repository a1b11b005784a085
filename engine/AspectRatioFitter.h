// Keeps a layout rectangle at a width-to-height ratio by sizing one side from the other, as the
// layout pass does each frame (after every Update), so a change made this frame holds on screen.
#pragma once

#include "engine/Component.h"

namespace engine {

class AspectRatioFitter : public Component {
 public:
  enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth };

  AspectMode aspectMode = AspectMode::None;
  float aspectRatio = 1;  // width / height

  // Sizes the driven side of the rectangle on this object now; nothing for None, for a
  // ratio that is not a positive number or without a rectangle.
  void Apply();

 protected:
  void LateUpdate() override { Apply(); }
};

}  // namespace engine
