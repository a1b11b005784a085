// A button that copies the backend user id to the clipboard (for support requests).
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class Button;
}

namespace com::ondrel::Velmora {

class UICopyUserIDButton : public engine::Component {
 public:
  // Wired by the screen, else the button on the component's own object.
  engine::Button* button = nullptr;

  // Copies GameState::UserIdFromServer in decimal and shows the copied toast.
  void ActionCopyUserIdToClipboard();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscription click_;
};

}  // namespace com::ondrel::Velmora
