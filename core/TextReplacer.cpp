/*
 * Turns whichever kind of variable is wired into text and writes it to the label. OnEnable and
 * Update both go through Apply, which overwrites the whole label and does nothing without one.
 */
#include "core/TextReplacer.h"

#include "engine/Text.h"

namespace ScriptableObjects::Variables {

namespace {
struct TextForm {
  std::string operator()(std::monostate) const { return {}; }
  // One template serves all pointer alternatives, so a type added to AnyVariable needs a
  // ToString(). A null pointer reads as empty text, like no variable at all, and so blanks the
  // label.
  template <typename V>
  std::string operator()(V* variable) const {
    return variable ? variable->ToString() : std::string();
  }
};
}  // namespace

std::string TextReplacer::TextOf(const AnyVariable& variable) {
  return std::visit(TextForm{}, variable);
}

void TextReplacer::OnEnable() {
  Apply();
}

void TextReplacer::Update() {
  if (AlwaysUpdate) Apply();
}

void TextReplacer::Apply() {
  if (Text) Text->text = TextOf(Variable);
}

}  // namespace ScriptableObjects::Variables
