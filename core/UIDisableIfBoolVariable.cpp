/*
 * Reads the flag once per OnEnable; without a flag the listed components keep their current state.
 */
#include "core/UIDisableIfBoolVariable.h"

void UIDisableIfBoolVariable::OnEnable() {
  if (!boolVariable) return;
  const bool enable = !boolVariable->IsTrue();
  for (engine::Component* component : gameObjectsToDisable) {
    if (component) component->SetEnabled(enable);
  }
}
