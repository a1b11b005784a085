// An element that only one platform shows (an iOS-only hint): it hides itself elsewhere each
// time it is enabled.
#pragma once

#include "engine/Application.h"
#include "engine/Component.h"

namespace com::ondrel::Velmora::UI {

class UIHidePlatformSpecificElement : public engine::Component {
 public:
  engine::RuntimePlatform visibleOnlyToThisPlatform = engine::RuntimePlatform::IPhonePlayer;

 protected:
  void OnEnable() override;
};

}  // namespace com::ondrel::Velmora::UI
