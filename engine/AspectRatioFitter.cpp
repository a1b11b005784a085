/*
 * Derives one side from the other: at ratio 2, a width of 100 gives height 50, or a height of 100
 * gives width 200.
 */
#include "engine/AspectRatioFitter.h"

#include "engine/RectTransform.h"

namespace engine {

void AspectRatioFitter::Apply() {
  // The negated comparison also refuses NaN, which a test for <= 0 would let through.
  if (aspectMode == AspectMode::None || !(aspectRatio > 0)) return;
  auto* rect = GetComponent<RectTransform>();
  if (!rect) return;
  if (aspectMode == AspectMode::WidthControlsHeight) {
    rect->SetHeight(rect->Width() / aspectRatio);
  } else {
    rect->SetWidth(rect->Height() * aspectRatio);
  }
}

}  // namespace engine
