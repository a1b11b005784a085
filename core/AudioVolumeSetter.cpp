/*
 * Feeds a mixer parameter from a shared level: 1 becomes 0 dB, 0.1 becomes -20 and zero or less
 * -80.
 */
#include "core/AudioVolumeSetter.h"

#include <cmath>

#include "core/FloatVariable.h"
#include "engine/AudioMixer.h"

namespace ScriptableObjects::Variables {

float AudioVolumeSetter::ToDecibels(float level) {
  return level > 0.0f ? 20.0f * std::log10(level) : kSilentDecibels;
}

void AudioVolumeSetter::Update() {
  if (Mixer && Variable) Mixer->SetFloat(ParameterName, ToDecibels(Variable->Value));
}

}  // namespace ScriptableObjects::Variables
