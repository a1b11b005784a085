// A label showing the app's version and build ("1.0.0 (Build 100)"), set each time it is enabled.
#pragma once

#include "engine/Component.h"

namespace engine {
class Text;
}

namespace com::ondrel::Velmora {

class UISetAppVersion : public engine::Component {
 public:
  engine::Text* text = nullptr;

 protected:
  void Awake() override;
  void OnEnable() override;
};

}  // namespace com::ondrel::Velmora
