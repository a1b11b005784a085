/*
 * Lets a tap raise onClick only when the button's own switch and the shared reachability test both
 * pass at that moment.
 */
#include "engine/Button.h"

#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/GraphicRaycaster.h"
#include "engine/InputBlocker.h"

namespace engine {

bool Button::InputReaches(const Component& widget) {
  return widget.IsActiveAndEnabled() && IsReachable(widget.GetGameObject());
}

bool Button::IsTappable() const { return interactable && InputReaches(*this); }

bool Button::Tap() {
  if (!IsTappable()) return false;
  onClick.Raise();
  return true;
}

}  // namespace engine
