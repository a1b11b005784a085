// Switches decorative components (particles, animations) off while the energy-saving mode is
// on; it decides each time it is enabled.
#pragma once

#include <vector>

#include "engine/Component.h"

namespace ScriptableObjects::Variables {
class BoolVariable;
}

namespace com::ondrel::Velmora::UI {

class UIDisableInEnergySaveMode : public engine::Component {
 public:
  std::vector<engine::Component*> components;
  ::ScriptableObjects::Variables::BoolVariable* isEnergySaveMode = nullptr;

 protected:
  void OnEnable() override;
};

}  // namespace com::ondrel::Velmora::UI
