/*
 * The variable isEnergySaveMode holds the mode. Enabling copies it to the switch, while SetOn and
 * SetOff write the variable alone and leave the switch as it is.
 */
#include "ui/UILoadEnergySaveModeToggle.h"

#include "core/BoolVariable.h"
#include "ui/UIToggle.h"

namespace com::ondrel::Velmora::UI {

void UILoadEnergySaveModeToggle::OnEnable() {
  if (uiToggle && isEnergySaveMode) uiToggle->SetToggleInitState(isEnergySaveMode->Value);
}

void UILoadEnergySaveModeToggle::SetOn() {
  if (isEnergySaveMode) isEnergySaveMode->SetValue(true);
}

void UILoadEnergySaveModeToggle::SetOff() {
  if (isEnergySaveMode) isEnergySaveMode->SetValue(false);
}

}  // namespace com::ondrel::Velmora::UI
