// The energy screen's refill buttons: refill with coins (its label shows the price), refill
// through the partner's energy offerwall, and a rewarded video that pays energy.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace com::ondrel::Velmora::UI {

class UIEnergy : public engine::Component {
 public:
  engine::Text* energyRefillWithCoinsButtonText = nullptr;
  engine::Button* refillWithCoinsButton = nullptr;
  engine::Button* refillWithOfferwallButton = nullptr;
  engine::Button* refillWithVideoButton = nullptr;

  void ActionRefillWithCoins();
  void ActionRefillWithOfferwall();
  // The partner's rewarded video for energy, behind the spinner.
  void ActionRefillWithVideo();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscriptions taps_;
};

}  // namespace com::ondrel::Velmora::UI
