// A text entry field. Typing changes the text (onValueChanged); finishing the edit reports the
// final text (onEndEdit).
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/TrackedString.h"

namespace engine {

class InputField : public Component {
 public:
  bool interactable = true;
  std::string placeholder;
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  const std::string& Text() const { return text_; }
  // Counts the changes of the text.
  uint64_t TextRevision() const { return text_.Revision(); }
  void SetText(std::string text);
  // What a person entering a text does: the value changes, then the edit ends.
  bool Enter(std::string text);
  bool IsTappable() const;

 private:
  TrackedString text_;
};

}  // namespace engine
