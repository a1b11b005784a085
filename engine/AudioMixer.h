// An audio mixer: exposed parameters set and read by name (volumes in decibels and the like) and
// named groups, each attenuated by one of those parameters. The sources routed to its groups are
// mixed into one mono signal, which the audio output sends to a device or a file.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioMixer;
class AudioSource;

class AudioMixerGroup {
 public:
  const std::string& Name() const { return name_; }
  const std::string& VolumeParameter() const { return volumeParameter_; }
  AudioMixer* Mixer() const { return mixer_; }

 private:
  friend class AudioMixer;
  AudioMixerGroup(AudioMixer* mixer, std::string name, std::string volumeParameter)
      : mixer_(mixer), name_(std::move(name)), volumeParameter_(std::move(volumeParameter)) {}
  AudioMixer* mixer_;
  std::string name_;
  std::string volumeParameter_;
};

class AudioMixer {
 public:
  AudioMixer() = default;
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;
  ~AudioMixer();

  void SetFloat(const std::string& name, float value) { values_[name] = value; }
  // False, and value untouched, when the parameter was never set.
  bool GetFloat(const std::string& name, float& value) const;

  // The parameter that attenuates everything the mixer plays.
  std::string masterVolumeParameter;
  // Adds a group attenuated by the named parameter; the group lives as long as the mixer.
  AudioMixerGroup& AddGroup(const std::string& name, const std::string& volumeParameter);
  AudioMixerGroup* FindGroup(const std::string& name) const;

  // Adds `frames` samples at `sampleRate` of every routed source into `out` and moves the
  // sources on by that much.
  void Mix(float* out, size_t frames, int sampleRate);
  // Moves every routed source on by `frames` samples at `sampleRate` without mixing them, for
  // when nobody hears the mix.
  void Skip(size_t frames, int sampleRate);

  // Linear gain of a level in decibels; -80 dB and below is silence.
  static float DecibelsToGain(float decibels);

 private:
  friend class AudioSource;
  float ParameterGain(const std::string& name) const;
  void Attach(AudioSource* source);
  void Detach(AudioSource* source);

  std::map<std::string, float> values_;
  std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
  std::vector<AudioSource*> sources_;
};

}  // namespace engine
