// The app's audio service component. It registers itself with AudioLocator when it wakes, owns
// the sound table and its dictionary, the mixer with its four groups, the four audio sources
// (music, effects, interface sounds, voices), the clip cache and the mix's output; it keeps the
// three sound-group switches (saved as "SoundSettings") and the master mute.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "audio/Audio.h"
#include "audio/SoundEffect.h"
#include "engine/AudioMixer.h"
#include "engine/AudioOutput.h"
#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace com::ondrel::Scripts::Audio {

class AudioController : public engine::Component, public Audio {
 public:
  static constexpr const char* SoundSettingsKey = "SoundSettings";

  struct CachedAudioClip {
    SoundId Id = SoundId{};
    double LastPlaytime = 0;
    engine::AudioClipPtr Clip;
  };

  AudioController();

  // Authored settings, read when the service wakes and starts.
  engine::AudioSource* musicSource = nullptr;
  engine::AudioSource* soundEffectSource = nullptr;
  engine::AudioSource* uiSource = nullptr;
  engine::AudioSource* voicesSource = nullptr;
  bool debugOutput = false;
  std::vector<SoundEffectGroup> soundEffectGroups;
  bool useAudioClipCache = true;
  bool doPreCacheAudioClips = true;
  int cacheSize = 30;
  double minTimeBetweenIdenticalSounds = 0.1;
  // Where the mix goes: a WAV file (empty: none) and the sound device.
  std::string wavOutputPath;
  bool useSoundDevice = false;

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
  engine::AudioClipPtr GetAudioClip(SoundId soundId) override;
  void SetMuteState(bool mute, bool userInput) override;

  bool IsMuted() const { return isMuted_; }
  // The mixer's exposed parameter in decibels; NaN when it was never set.
  float GetMixerParameter(const std::string& name) const;
  // The mixer, with the groups "Music", "Effects", "Ui" and "Voices" the sources are routed to.
  engine::AudioMixer& Mixer() { return mixer_; }

  // The dictionary's entry of a sound, or null.
  const SoundEffect* FindSoundEffect(SoundId soundId) const;
  // The cached sounds in their order of places.
  std::vector<CachedAudioClip> CachedClips() const;

  // The window [lower, upper] of width `chance` around the draw r, kept inside [0, 1]; a second
  // draw inside it plays the sound.
  static std::pair<float, float> PlayWindow(float chance, float r);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  void SetMixerParameter(const std::string& name, float decibels);
  void SetInitialMusicVolume();
  void BuildSoundEffectDict();
  void PlayEntry(SoundEffect& entry, float overrideVolumeScale);
  engine::AudioSource* SourceFor(SoundEffect::SoundType type) const;
  void LogMissingSound(SoundId soundId) const;
  std::optional<SoundId> LongestNotPlayedClip() const;
  void AddToCache(SoundId soundId, engine::AudioClipPtr clip);
  void RemoveFromCache(SoundId soundId);
  void PreCacheAudioClips();
  engine::Routine DelayedSound(SoundId soundId, float delay, float overrideVolumeScale);

  bool musicEnabledState_ = true;
  bool effectsEnabledState_ = true;
  bool uiEffectsEnabledState_ = true;
  bool isMuted_ = false;
  engine::AudioMixer mixer_;
  engine::AudioOutput output_;
  engine::Subscription screenChanged_;
  std::map<SoundId, SoundEffect*> soundEffectDict_;
  // The clip cache: places in a fixed order; a new entry takes the place freed most recently.
  std::vector<std::optional<CachedAudioClip>> cachePlaces_;
  std::vector<size_t> freedPlaces_;
  std::map<SoundId, size_t> cacheIndex_;
};

}  // namespace com::ondrel::Scripts::Audio
