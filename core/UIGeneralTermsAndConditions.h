// The general terms and conditions' own consent screen: accepting stores the latest version
// and opens the home screen; declining quits the app.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class Button;
}

namespace com::ondrel::Velmora {

class UIGeneralTermsAndConditions : public engine::Component {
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
