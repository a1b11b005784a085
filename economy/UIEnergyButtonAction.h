// A button of the energy screens that opens the energy offer dialog: the empty-energy one at 0,
// the draining one otherwise.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class Button;
}

namespace com::ondrel::Velmora::UI {

class UIEnergyButtonAction : public engine::Component {
 public:
  engine::Button* button = nullptr;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscription tap_;
};

}  // namespace com::ondrel::Velmora::UI
