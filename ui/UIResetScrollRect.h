// Puts a scroll view back to its start (top or left) each time it is shown.
#pragma once

#include "engine/Component.h"

namespace engine {
class ScrollRect;
}

namespace com::ondrel::Velmora::UI {

class UIResetScrollRect : public engine::Component {
 public:
  enum class Direction : int { Horizontal = 0, Vertical = 1 };

  Direction directionToReset = Direction::Vertical;
  engine::ScrollRect* scrollRect = nullptr;

  // Stops the scrolling and puts the content at the start of the reset direction.
  void ResetScrolRect();

 protected:
  void OnEnable() override;
};

}  // namespace com::ondrel::Velmora::UI
