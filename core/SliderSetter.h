// Moves a slider to a shared number every frame; does nothing while either is missing.
#pragma once

#include "engine/Component.h"

namespace engine {
class Slider;
}

namespace ScriptableObjects::Variables {

class FloatVariable;

class SliderSetter : public engine::Component {
 public:
  engine::Slider* Slider = nullptr;
  FloatVariable* Variable = nullptr;

 protected:
  void Update() override;
};

}  // namespace ScriptableObjects::Variables
