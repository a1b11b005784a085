// Plays a sound while a shared number is below a threshold and stops it once it is not, checked
// every frame (a low-energy warning loop, for instance).
#pragma once

#include "core/FloatReference.h"
#include "engine/Component.h"

namespace engine {
class AudioSource;
}

namespace ScriptableObjects::Variables {

class VariableAudioTrigger : public engine::Component {
 public:
  engine::AudioSource* AudioSource = nullptr;
  FloatVariable* Variable = nullptr;
  FloatReference LowThreshold;

 protected:
  void Update() override;
};

}  // namespace ScriptableObjects::Variables
