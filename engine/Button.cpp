#include "engine/Button.h"

#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/GraphicRaycaster.h"

namespace engine {

bool Button::InputReaches(const Component& widget) {
  if (!widget.IsActiveAndEnabled()) return false;
  const GameObject& o = widget.GetGameObject();
  return Canvas::IsDrawn(o) && GraphicRaycaster::ReachesInput(o) && CanvasGroup::AllowsInput(o);
}

bool Button::IsTappable() const { return interactable && InputReaches(*this); }

bool Button::Tap() {
  if (!IsTappable()) return false;
  onClick.Raise();
  return true;
}

}  // namespace engine
