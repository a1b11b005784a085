/*
 * Each delivery first asks Button whether input reaches this element; if not, it returns false and
 * raises nothing, otherwise it raises the event and returns true.
 */
#include "engine/PointerEvents.h"

#include "engine/Button.h"

namespace engine {

bool PointerEvents::Click(const PointerEventData& data) {
  if (!Button::InputReaches(*this)) return false;
  OnPointerClick.Raise(data);
  return true;
}

bool PointerEvents::BeginDrag(const PointerEventData& data) {
  if (!Button::InputReaches(*this)) return false;
  OnBeginDrag.Raise(data);
  return true;
}

bool PointerEvents::EndDrag(const PointerEventData& data) {
  if (!Button::InputReaches(*this)) return false;
  OnEndDrag.Raise(data);
  return true;
}

}  // namespace engine
