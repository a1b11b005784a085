// Shows the backend user id (-9999 before registration) in its text each time it is shown.
#pragma once

#include "engine/Component.h"

namespace engine {
class Text;
}

namespace com::ondrel::Velmora {

class UISetUserID : public engine::Component {
 public:
  // Wired by the screen, else the text on the component's own object.
  engine::Text* text = nullptr;

 protected:
  void OnEnable() override;
};

}  // namespace com::ondrel::Velmora
