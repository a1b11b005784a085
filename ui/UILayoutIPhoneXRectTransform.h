// On a notched screen moves its element down by 44 units per top factor and raises its bottom
// edge by 44 per bottom factor, once, when it wakes.
#pragma once

#include "engine/Component.h"

namespace engine {
class RectTransform;
}

namespace com::ondrel::Scripts {

class UILayoutIPhoneXRectTransform : public engine::Component {
 public:
  float offsetFactorTop = 1;
  float offsetFactorBottom = 2;
  engine::RectTransform* rectTransform = nullptr;

 protected:
  void Awake() override;
};

}  // namespace com::ondrel::Scripts
