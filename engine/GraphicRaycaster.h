// The input hit-tester of a canvas: while it is disabled, taps do not reach the widgets below it.
#pragma once

#include "engine/Component.h"

namespace engine {

class GraphicRaycaster : public Component {
 public:
  // False when this object or a parent carries a disabled hit-tester.
  static bool ReachesInput(const GameObject& object);
};

}  // namespace engine
