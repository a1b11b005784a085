// Sets an audio mixer volume parameter from a shared linear level every frame, in decibels.
#pragma once

#include <string>

#include "engine/Component.h"

namespace engine {
class AudioMixer;
}

namespace ScriptableObjects::Variables {

class FloatVariable;

class AudioVolumeSetter : public engine::Component {
 public:
  static constexpr float kSilentDecibels = -80.0f;

  engine::AudioMixer* Mixer = nullptr;
  std::string ParameterName;
  FloatVariable* Variable = nullptr;

  // 20 * log10(level) above 0, otherwise silence.
  static float ToDecibels(float level);

 protected:
  void Update() override;
};

}  // namespace ScriptableObjects::Variables
