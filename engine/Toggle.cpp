/*
 * Tap goes through SetIsOn, so an accepted tap raises the event, while a refused one changes
 * nothing.
 */
#include "engine/Toggle.h"

#include "engine/Button.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  onValueChanged.Raise(on);
}

bool Toggle::IsTappable() const { return interactable && Button::InputReaches(*this); }

bool Toggle::Tap() {
  if (!IsTappable()) return false;
  SetIsOn(!isOn_);
  return true;
}

}  // namespace engine
