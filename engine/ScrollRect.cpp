/*
 * Stores the new position before raising the event, so listeners already read it.
 */
#include "engine/ScrollRect.h"

namespace engine {

void ScrollRect::SetNormalizedPosition(Vector2 p) {
  if (p == position_) return;
  position_ = p;
  onValueChanged.Raise(p);
}

}  // namespace engine
