// Shows the player's push choice on its switch each time the switch is shown.
#pragma once

#include "engine/Component.h"

namespace com::ondrel::Velmora::UI {

class UIToggle;

class UILoadNotificationToggle : public engine::Component {
 public:
  UIToggle* uiToggle = nullptr;

 protected:
  void OnEnable() override;
};

}  // namespace com::ondrel::Velmora::UI
