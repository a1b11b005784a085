// Base of the single legal documents' consent screens: wires the accept and decline buttons
// while the screen is shown; declining quits the app, accepting is the document's own.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class Button;
}

namespace com::ondrel::Velmora {

class UILegalDocument : public engine::Component {
 public:
  // The screen's buttons, wired to the actions while the screen is enabled.
  engine::Button* acceptButton = nullptr;
  engine::Button* declineButton = nullptr;

  virtual void ActionAccept() = 0;
  void ActionDecline();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora
