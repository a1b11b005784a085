// Pointer input. The front end queues presses, moves and releases; the frame loop hands each to
// the listeners of OnPointerEvent (the widget model routes it to the widget under it) and
// remembers whether the primary pointer was released during the frame.
#pragma once

#include "engine/Event.h"

namespace engine {

struct PointerEvent {
  enum class Type { Press, Move, Release };
  Type type = Type::Press;
  float x = 0;
  float y = 0;
  int pointerId = 0;  // 0 is the primary pointer
};

class Input {
 public:
  static void Queue(const PointerEvent& event);
  static bool PrimaryPointerReleasedThisFrame();
  static bool PrimaryPointerDown();
  static bool AnyPointerEventThisFrame();

  static Event<const PointerEvent&> OnPointerEvent;

  // Called by the frame loop at the start of each frame.
  static void BeginFrame();
  static void Reset();
};

}  // namespace engine
