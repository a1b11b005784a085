/*
 * Moves a source's own clip and its one-shots through their samples and adds them into a mixer's
 * buffer. Render and Skip advance the same positions, one with sound and one without, so a stretch
 * of time takes one or the other. Positions count the clip's own samples, with fractions, and
 * become seconds only in Time and SetTime.
 */
#include "engine/AudioSource.h"

#include <cmath>

#include "engine/AudioMixer.h"

namespace engine {

AudioSource::~AudioSource() {
  SetOutput(nullptr);
}

void AudioSource::SetOutput(AudioMixerGroup* group) {
  // The old mixer is reached through output_, so the source detaches before the new group replaces
  // it.
  if (output_ && output_->Mixer()) output_->Mixer()->Detach(this);
  output_ = group;
  if (output_ && output_->Mixer()) output_->Mixer()->Attach(this);
}

void AudioSource::Play() {
  isPlaying_ = true;
  paused_ = false;
  position_ = 0;
  ++playCount_;
}

void AudioSource::Stop() {
  isPlaying_ = false;
  paused_ = false;
  position_ = 0;
  oneShots_.clear();
}

void AudioSource::Pause() {
  paused_ = true;
}

void AudioSource::UnPause() {
  paused_ = false;
}

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale) {
  if (!oneShot) return;
  oneShots_.push_back(Voice{std::move(oneShot), 0, volumeScale});
}

double AudioSource::Time() const {
  return clip ? position_ / clip->SampleRate() : 0.0;
}

void AudioSource::SetTime(double seconds) {
  position_ = clip && seconds > 0 ? seconds * clip->SampleRate() : 0.0;
}

// The step turns output frames into clip samples: a 22050 Hz clip at an output of 44100 gives 0.5,
// so every second frame falls halfway between two clip samples. An empty clip counts as ended,
// even when looping.
bool AudioSource::RenderVoice(Voice& voice, float* out, size_t frames, int sampleRate, float gain,
                              bool loop) {
  const std::vector<float>& samples = voice.clip->Samples();
  const size_t count = samples.size();
  if (count == 0) return false;
  const double step = static_cast<double>(voice.clip->SampleRate()) / sampleRate;
  const float level = gain * voice.volume;
  for (size_t i = 0; i < frames; ++i) {
    if (voice.position >= static_cast<double>(count)) {
      if (!loop) return false;
      voice.position -= static_cast<double>(count);
    }
    // Linear interpolation between the two neighbouring samples of the clip's own rate.
    const size_t index = static_cast<size_t>(voice.position);
    const float fraction = static_cast<float>(voice.position - static_cast<double>(index));
    // The last sample blends into the first when looping, and into silence otherwise.
    const float next = index + 1 < count ? samples[index + 1] : (loop ? samples[0] : 0.0f);
    out[i] += level * (samples[index] + (next - samples[index]) * fraction);
    voice.position += step;
  }
  // A clip that ends exactly with the buffer is reported now, not at the next call.
  return loop || voice.position < static_cast<double>(count);
}

void AudioSource::Render(float* out, size_t frames, int sampleRate, float gain) {
  if (paused_ || !IsActiveAndEnabled()) return;
  if (isPlaying_ && clip) {
    Voice own{clip, position_, volume};
    if (!RenderVoice(own, out, frames, sampleRate, gain, loop)) isPlaying_ = false;
    // RenderVoice moved a temporary voice, so its position is copied back; a finished clip rewinds
    // to 0.
    position_ = isPlaying_ ? own.position : 0;
  }
  for (size_t i = 0; i < oneShots_.size();) {
    Voice& voice = oneShots_[i];
    const float scale = voice.volume;
    // The source's volume is applied for this call only. With scale 0.5 and volume 0.8 each buffer
    // plays at 0.4; without the restore below, the next would drop to 0.32.
    voice.volume = scale * volume;
    const bool goesOn = RenderVoice(voice, out, frames, sampleRate, gain, false);
    voice.volume = scale;
    if (goesOn)
      ++i;
    else
      oneShots_.erase(oneShots_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

bool AudioSource::SkipVoice(Voice& voice, size_t frames, int sampleRate, bool loop) {
  const double count = static_cast<double>(voice.clip->Samples().size());
  if (count == 0) return false;
  // Without this return, frames - 1 below would wrap round to a huge unsigned number.
  if (frames == 0) return voice.position < count || loop;
  const double step = static_cast<double>(voice.clip->SampleRate()) / sampleRate;
  if (!loop) {
    voice.position += step * static_cast<double>(frames);
    return voice.position < count;
  }
  // As the mix does: the position wraps before a sample is taken, not after the last one.
  double last = voice.position + step * static_cast<double>(frames - 1);
  // With 4 samples, step 1 and 5 frames from 0, the last frame is at 4, which wraps to 0, and the
  // position ends at 1, as in RenderVoice.
  if (last >= count) last = std::fmod(last, count);
  voice.position = last + step;
  return true;
}

void AudioSource::Skip(size_t frames, int sampleRate) {
  if (paused_ || !IsActiveAndEnabled()) return;
  if (isPlaying_ && clip) {
    Voice own{clip, position_, volume};
    if (!SkipVoice(own, frames, sampleRate, loop)) isPlaying_ = false;
    position_ = isPlaying_ ? own.position : 0;
  }
  for (size_t i = 0; i < oneShots_.size();) {
    if (SkipVoice(oneShots_[i], frames, sampleRate, false))
      ++i;
    else
      oneShots_.erase(oneShots_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

}  // namespace engine
