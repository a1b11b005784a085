/*
 * Routes both callbacks into one copy step, which does nothing while either the field or the
 * variable is unset.
 */
#include "core/InputFieldReplacer.h"

#include "engine/InputField.h"

namespace ScriptableObjects::Variables {

void InputFieldReplacer::OnEnable() {
  Apply();
}

void InputFieldReplacer::Update() {
  if (AlwaysUpdate) Apply();
}

void InputFieldReplacer::Apply() {
  if (Text && Variable) Text->SetText(Variable->Value());
}

}  // namespace ScriptableObjects::Variables
