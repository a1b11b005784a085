// Maps where a shared number lies between a minimum and a maximum through a curve onto an audio
// mixer parameter, every frame.
#pragma once

#include <functional>
#include <string>

#include "core/FloatReference.h"
#include "engine/Component.h"

namespace engine {
class AudioMixer;
}

namespace ScriptableObjects::Variables {

class AudioParameterSetter : public engine::Component {
 public:
  engine::AudioMixer* Mixer = nullptr;
  std::string ParameterName;
  FloatVariable* Variable = nullptr;
  FloatReference Min;
  FloatReference Max;
  // Maps the fraction in [0, 1] to the parameter's value; straight through when unset.
  std::function<float(float)> Curve;

 protected:
  void Update() override;
};

}  // namespace ScriptableObjects::Variables
