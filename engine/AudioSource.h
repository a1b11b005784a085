// A sound player routed to a mixer group: its own clip (played, looped, paused, rewound) and
// one-shot clips laid over it, each at its own volume. The mixer pulls the samples of every
// source it routes; a source without a group is silent.
#pragma once

#include <vector>

#include "engine/AudioClip.h"
#include "engine/Component.h"

namespace engine {

class AudioMixerGroup;

class AudioSource : public Component {
 public:
  ~AudioSource() override;

  AudioClipPtr clip;
  float volume = 1.0f;
  bool loop = false;

  // Routes the source to a group of a mixer (null: no output).
  void SetOutput(AudioMixerGroup* group);
  AudioMixerGroup* Output() const { return output_; }

  // True while the own clip plays and is not paused.
  bool IsPlaying() const { return isPlaying_ && !paused_; }
  // Starts the own clip from the beginning, also when already playing.
  void Play();
  void Stop();
  // Holds the own clip and the one-shots where they are; UnPause goes on from there.
  void Pause();
  void UnPause();
  bool IsPaused() const { return paused_; }
  // Plays a clip once over whatever the source plays, at volumeScale times the source's volume.
  void PlayOneShot(AudioClipPtr oneShot, float volumeScale = 1.0f);
  int PlayCount() const { return playCount_; }
  // One-shots still sounding.
  size_t OneShotCount() const { return oneShots_.size(); }

  // Playback position of the own clip in seconds.
  double Time() const;
  void SetTime(double seconds);

  // Adds `frames` samples at `sampleRate`, times gain, into out and moves playback on.
  void Render(float* out, size_t frames, int sampleRate, float gain);
  // Moves playback on by `frames` samples at `sampleRate` as Render does, making no samples.
  void Skip(size_t frames, int sampleRate);

 protected:
  void OnDisable() override { Stop(); }

 private:
  friend class AudioMixer;
  struct Voice {
    AudioClipPtr clip;
    double position = 0;  // in the clip's samples
    float volume = 1.0f;
  };
  // Adds one voice; returns false when it has reached the clip's end.
  static bool RenderVoice(Voice& voice, float* out, size_t frames, int sampleRate, float gain,
                          bool loop);
  // Moves one voice on; returns false when it has reached the clip's end.
  static bool SkipVoice(Voice& voice, size_t frames, int sampleRate, bool loop);

  AudioMixerGroup* output_ = nullptr;
  bool isPlaying_ = false;
  bool paused_ = false;
  int playCount_ = 0;
  double position_ = 0;
  std::vector<Voice> oneShots_;
};

}  // namespace engine
