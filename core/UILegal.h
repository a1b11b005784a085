// The first-start consent screen: one confirm button accepts the privacy policy and the general
// terms and conditions at their latest versions and leads on to the intro coin-boost screen.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class Button;
}

namespace com::ondrel::Velmora {

class UILegal : public engine::Component {
 public:
  engine::Button* confirmButton = nullptr;

  // Stores both latest versions as accepted, reports the acceptance and opens IntroBoostBar.
  void AcceptConditions();
  void SetConfirmButtonAvailable(bool isAvailable);
  // Makes the confirm button usable.
  void Reset();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static void ReportStep(const char* step);

  engine::Subscription confirmClick_;
};

}  // namespace com::ondrel::Velmora
