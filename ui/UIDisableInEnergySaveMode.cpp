/*
 * Sets each non-null listed component to the opposite of the energy-saving flag; a missing flag
 * counts as off.
 */
#include "ui/UIDisableInEnergySaveMode.h"

#include "core/BoolVariable.h"

namespace com::ondrel::Velmora::UI {

void UIDisableInEnergySaveMode::OnEnable() {
  const bool saving = isEnergySaveMode && isEnergySaveMode->Value;
  for (auto* component : components) {
    if (component) component->SetEnabled(!saving);
  }
}

}  // namespace com::ondrel::Velmora::UI
