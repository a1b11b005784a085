// A tappable element. Tap() is what a person's tap does: when the button can be reached
// (active, enabled, interactable, under enabled canvases, hit-testers and groups, and not covered
// by a modal layer) every tap listener runs.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {

class Button : public Component {
 public:
  bool interactable = true;
  Event<> onClick;

  // Whether a tap would reach it now.
  bool IsTappable() const;
  // A person's tap: runs the listeners when the button is tappable; returns whether it was.
  bool Tap();

  // Shared by every tappable widget.
  static bool InputReaches(const Component& widget);
};

}  // namespace engine
