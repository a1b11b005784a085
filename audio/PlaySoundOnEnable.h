// Sits on a screen element and plays its sound list each time the element is shown: one
// sound of the list at random, or all of them in order, each after its own delay.
#pragma once

#include <vector>

#include "audio/Audio.h"
#include "audio/SoundProperty.h"
#include "engine/Component.h"

namespace com::ondrel::Scripts::Audio {

class PlaySoundOnEnable : public engine::Component {
 public:
  std::vector<SoundProperty> sounds;
  Audio::PlayMode playMode = Audio::PlayMode::PlayRandom;

  // Plays the list as being shown does.
  void PlaySound();

 protected:
  void OnEnable() override;

 private:
  void Play(const SoundProperty& property);
  Audio* audio_ = nullptr;
};

}  // namespace com::ondrel::Scripts::Audio
