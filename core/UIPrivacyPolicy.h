// The privacy policy's own consent screen: accepting stores the latest version and goes on to
// the terms when they need consent too, else home; declining quits the app.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class Button;
}

namespace com::ondrel::Velmora {

class UIPrivacyPolicy : public engine::Component {
 public:
  // The screen's buttons, wired to the actions while the screen is enabled.
  engine::Button* acceptButton = nullptr;
  engine::Button* declineButton = nullptr;

  void ActionAccept();
  void ActionDecline();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora
