// A drawing surface of screen elements. A disabled canvas draws nothing below it (its objects
// stay active and keep their state), as screens do while they are hidden.
#pragma once

#include "engine/Component.h"

namespace engine {

class Canvas : public Component {
 public:
  int sortingOrder = 0;

  // False when this object or a parent carries a disabled canvas.
  static bool IsDrawn(const GameObject& object);
};

}  // namespace engine
