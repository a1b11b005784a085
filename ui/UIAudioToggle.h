// Shows sound on or off on its switch each time the switch is shown (on unless the player muted).
#pragma once

#include "engine/Component.h"

namespace com::ondrel::Velmora::UI {

class UIToggle;

class UIAudioToggle : public engine::Component {
 public:
  UIToggle* uiToggle = nullptr;

 protected:
  void OnEnable() override;
};

}  // namespace com::ondrel::Velmora::UI
