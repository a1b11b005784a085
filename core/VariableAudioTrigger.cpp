/*
 * Compares the variable with the threshold and touches the audio source only when its playing
 * state has to change.
 */
#include "core/VariableAudioTrigger.h"

#include "engine/AudioSource.h"

namespace ScriptableObjects::Variables {

void VariableAudioTrigger::Update() {
  if (!AudioSource || !Variable) return;
  if (Variable->Value < LowThreshold.Value()) {
    if (!AudioSource->IsPlaying()) AudioSource->Play();
  } else if (AudioSource->IsPlaying()) {
    AudioSource->Stop();
  }
}

}  // namespace ScriptableObjects::Variables
