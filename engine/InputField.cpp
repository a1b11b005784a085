/*
 * Setting an equal text raises nothing, while an accepted entry still raises onEndEdit.
 */
#include "engine/InputField.h"

#include "engine/Button.h"

namespace engine {

void InputField::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  onValueChanged.Raise(text_);
}

bool InputField::IsTappable() const { return interactable && Button::InputReaches(*this); }

bool InputField::Enter(std::string text) {
  if (!IsTappable()) return false;
  SetText(std::move(text));
  // A copy, so a handler that calls SetText cannot change the text being reported.
  const std::string final = text_;
  onEndEdit.Raise(final);
  return true;
}

}  // namespace engine
