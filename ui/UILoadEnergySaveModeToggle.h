// Shows the energy-saving mode on its switch each time the switch is shown; SetOn and SetOff
// set the mode from scene bindings.
#pragma once

#include "engine/Component.h"

namespace ScriptableObjects::Variables {
class BoolVariable;
}

namespace com::ondrel::Velmora::UI {

class UIToggle;

class UILoadEnergySaveModeToggle : public engine::Component {
 public:
  UIToggle* uiToggle = nullptr;
  ::ScriptableObjects::Variables::BoolVariable* isEnergySaveMode = nullptr;

  void SetOn();
  void SetOff();

 protected:
  void OnEnable() override;
};

}  // namespace com::ondrel::Velmora::UI
