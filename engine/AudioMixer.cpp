/*
 * Adds the attached sources into one mono buffer, each at the master gain times the gain of its
 * group. Gains are worked out from the named decibel parameters on every Mix, so a change takes
 * effect with the next call. Groups are owned by the mixer; sources are plain pointers and must be
 * detached before they are destroyed.
 */
#include "engine/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/AudioSource.h"

namespace engine {

AudioMixer::~AudioMixer() {
  // A source may outlive the mixer, and its output_ would then point to a destroyed group.
  for (AudioSource* source : sources_) source->output_ = nullptr;
}

bool AudioMixer::GetFloat(const std::string& name, float& value) const {
  auto it = values_.find(name);
  if (it == values_.end()) return false;
  value = it->second;
  return true;
}

AudioMixerGroup& AudioMixer::AddGroup(const std::string& name, const std::string& volumeParameter) {
  // Groups are allocated singly, so the returned reference stays valid as the vector grows.
  groups_.push_back(
      std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(this, name, volumeParameter)));
  return *groups_.back();
}

AudioMixerGroup* AudioMixer::FindGroup(const std::string& name) const {
  for (const auto& group : groups_)
    if (group->Name() == name) return group.get();
  return nullptr;
}

float AudioMixer::DecibelsToGain(float decibels) {
  if (decibels <= -80.0f) return 0.0f;
  // Each 20 dB is a factor of ten: -20 dB gives 0.1.
  return std::pow(10.0f, decibels / 20.0f);
}

float AudioMixer::ParameterGain(const std::string& name) const {
  if (name.empty()) return 1.0f;
  // A parameter that was never set stays at 0 dB, a gain of 1.
  float decibels = 0.0f;
  GetFloat(name, decibels);
  return DecibelsToGain(decibels);
}

void AudioMixer::Mix(float* out, size_t frames, int sampleRate) {
  const float master = ParameterGain(masterVolumeParameter);
  // A copy: a source may go away while the mix runs only between frames, but keep it simple.
  const std::vector<AudioSource*> sources = sources_;
  for (AudioSource* source : sources) {
    // A source without a group passes the empty name, which gives 1, so only the master attenuates
    // it.
    const float gain =
        master * ParameterGain(source->output_ ? source->output_->VolumeParameter() : "");
    source->Render(out, frames, sampleRate, gain);
  }
}

void AudioMixer::Skip(size_t frames, int sampleRate) {
  const std::vector<AudioSource*> sources = sources_;
  for (AudioSource* source : sources) source->Skip(frames, sampleRate);
}

void AudioMixer::Attach(AudioSource* source) {
  // A second entry would render the source twice in each Mix.
  if (std::find(sources_.begin(), sources_.end(), source) == sources_.end())
    sources_.push_back(source);
}

void AudioMixer::Detach(AudioSource* source) {
  sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

}  // namespace engine
