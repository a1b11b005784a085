// The app's audio service component: registers itself with AudioLocator when it wakes, keeps the
// three sound-group switches (saved as "SoundSettings") and the master mute, and sets the mixer's
// volume parameters in decibels. Playback itself is not built yet; requests are dropped.
#pragma once

#include <string>

#include "audio/Audio.h"
#include "engine/AudioMixer.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace com::ondrel::Scripts::Audio {

class AudioController : public engine::Component, public Audio {
 public:
  static constexpr const char* SoundSettingsKey = "SoundSettings";

  void PlaySound(SoundId soundId, float overrideVolumeScale = -1.0f) override;
  void PlayDelayedSound(SoundId soundId, float delay, float overrideVolumeScale = -1.0f) override;

  bool MusicEnabled() const override { return musicEnabledState_; }
  void SetMusicEnabled(bool enabled) override;
  bool EffectsEnabled() const override { return effectsEnabledState_; }
  void SetEffectsEnabled(bool enabled) override;
  bool UiEffectsEnabled() const override { return uiEffectsEnabledState_; }
  void SetUiEffectsEnabled(bool enabled) override;

  void SaveValues() override;
  void LoadValues() override;
  void SetMuteState(bool mute, bool userInput) override;

  bool IsMuted() const { return isMuted_; }
  // The mixer's exposed parameter in decibels; NaN when it was never set.
  float GetMixerParameter(const std::string& name) const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void SetMixerParameter(const std::string& name, float decibels);

  bool musicEnabledState_ = true;
  bool effectsEnabledState_ = true;
  bool uiEffectsEnabledState_ = true;
  bool isMuted_ = false;
  engine::AudioMixer mixer_;
  engine::Subscription screenChanged_;
};

}  // namespace com::ondrel::Scripts::Audio
