// The "+1 in MM:SS" countdown to the next energy point on the energy screen, empty while energy
// does not regenerate; it follows the clock's tick while shown.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class Text;
}

namespace com::ondrel::Velmora {

class SetEnergyRefillInTime : public engine::Component {
 public:
  engine::Text* energyRefillText = nullptr;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Show();
  engine::Subscription tick_;
};

}  // namespace com::ondrel::Velmora
