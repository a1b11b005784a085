// On a notched screen moves its scroll view down by 44 units per top factor and raises its
// bottom edge by 44 per bottom factor, once, when it wakes.
#pragma once

#include "engine/Component.h"

namespace engine {
class ScrollRect;
}

namespace com::ondrel::Scripts {

class UILayoutIPhoneXScrollList : public engine::Component {
 public:
  float offsetFactorTop = 1;
  float offsetFactorBottom = 2;
  engine::ScrollRect* scrollRect = nullptr;

 protected:
  void Awake() override;
};

}  // namespace com::ondrel::Scripts
