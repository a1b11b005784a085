// The do-nothing audio service: drops every sound request and keeps the three switches only as
// plain flags (false when made).
#pragma once

#include "audio/Audio.h"

namespace com::ondrel::Scripts::Audio {

class NullAudioController final : public Audio {
 public:
  void PlaySound(SoundId, float) override {}
  void PlayDelayedSound(SoundId, float, float) override {}
  bool MusicEnabled() const override { return musicEnabled_; }
  void SetMusicEnabled(bool enabled) override { musicEnabled_ = enabled; }
  bool EffectsEnabled() const override { return effectsEnabled_; }
  void SetEffectsEnabled(bool enabled) override { effectsEnabled_ = enabled; }
  bool UiEffectsEnabled() const override { return uiEffectsEnabled_; }
  void SetUiEffectsEnabled(bool enabled) override { uiEffectsEnabled_ = enabled; }
  void SaveValues() override {}
  void LoadValues() override {}
  engine::AudioClipPtr GetAudioClip(SoundId) override { return nullptr; }
  void SetMuteState(bool, bool) override {}

 private:
  bool musicEnabled_ = false;
  bool effectsEnabled_ = false;
  bool uiEffectsEnabled_ = false;
};

}  // namespace com::ondrel::Scripts::Audio
