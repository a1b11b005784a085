// The contract of the app's one audio service. Callers reach it through AudioLocator and talk to
// it only through this interface: sound requests, the three sound-group switches, the master
// mute, the persisted sound settings and the clip of a sound.
#pragma once

#include "audio/SoundId.h"
#include "engine/AudioClip.h"

namespace com::ondrel::Scripts::Audio {

class Audio {
 public:
  enum class PlayMode : int { PlayRandom = 0, PlayAll = 1 };

  virtual ~Audio() = default;

  // A volume override of -1 or below keeps the sound table's own volume; 0 plays silently.
  virtual void PlaySound(SoundId soundId, float overrideVolumeScale = -1.0f) = 0;
  // Plays the sound after `delay` seconds of game time, never before the next frame.
  virtual void PlayDelayedSound(SoundId soundId, float delay,
                                float overrideVolumeScale = -1.0f) = 0;

  virtual bool MusicEnabled() const = 0;
  virtual void SetMusicEnabled(bool enabled) = 0;
  virtual bool EffectsEnabled() const = 0;
  virtual void SetEffectsEnabled(bool enabled) = 0;
  virtual bool UiEffectsEnabled() const = 0;
  virtual void SetUiEffectsEnabled(bool enabled) = 0;

  // Writes the sound settings (no flush).
  virtual void SaveValues() = 0;
  // Reads the sound settings and re-applies the player's own mute choice.
  virtual void LoadValues() = 0;
  // The clip of a sound (through the clip cache), or null.
  virtual engine::AudioClipPtr GetAudioClip(SoundId soundId) = 0;
  // userInput stores mute as the player's choice; otherwise an unmute is ignored while the
  // player has muted.
  virtual void SetMuteState(bool mute, bool userInput) = 0;
};

}  // namespace com::ondrel::Scripts::Audio
