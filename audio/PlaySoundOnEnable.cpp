/*
 * Each enabling fetches the current service, then requests one drawn entry or the whole list.
 */
#include "audio/PlaySoundOnEnable.h"

#include "audio/AudioLocator.h"
#include "platform/Random.h"

namespace com::ondrel::Scripts::Audio {

void PlaySoundOnEnable::OnEnable() {
  PlaySound();
}

void PlaySoundOnEnable::PlaySound() {
  audio_ = AudioLocator::GetAudio();
  if (sounds.empty()) return;
  if (playMode == Audio::PlayMode::PlayRandom) {
    Play(sounds[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(sounds.size())))]);
  } else {
    for (const SoundProperty& property : sounds) Play(property);
  }
}

void PlaySoundOnEnable::Play(const SoundProperty& property) {
  // Entries without a delay play at once. In list mode delays all count from the same moment, so 1
  // and 2 seconds sound one second apart.
  if (property.Delay <= 0.0f)
    audio_->PlaySound(property.Id, property.VolumeScaleOverride);
  else
    audio_->PlayDelayedSound(property.Id, property.Delay, property.VolumeScaleOverride);
}

}  // namespace com::ondrel::Scripts::Audio
