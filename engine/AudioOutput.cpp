#include "engine/AudioOutput.h"

#include <alsa/asoundlib.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>

#include "engine/AudioMixer.h"
#include "engine/Log.h"

namespace engine {

struct AudioOutput::WavSink {
  SNDFILE* file = nullptr;
  ~WavSink() {
    if (file) sf_close(file);
  }
};

struct AudioOutput::DeviceSink {
  snd_pcm_t* pcm = nullptr;
  ~DeviceSink() {
    if (pcm) snd_pcm_close(pcm);
  }
};

namespace {

// ALSA prints its own complaints to standard error, which would draw over the terminal front
// end; the failure is reported once through the log instead.
void QuietAlsaErrors(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

AudioOutput::AudioOutput() = default;

AudioOutput::~AudioOutput() {
  Close();
}

bool AudioOutput::OpenWavFile(const std::string& path) {
  SF_INFO info{};
  info.samplerate = kSampleRate;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file) {
    Log::Error("AudioOutput | cannot write the sound file '" + path + "': " + sf_strerror(nullptr));
    return false;
  }
  // The header is brought up to date with every write, so the file is whole at any moment.
  sf_command(file, SFC_SET_UPDATE_HEADER_AUTO, nullptr, SF_TRUE);
  wav_ = std::make_unique<WavSink>();
  wav_->file = file;
  return true;
}

bool AudioOutput::OpenDevice() {
  snd_lib_error_set_handler(QuietAlsaErrors);
  snd_pcm_t* pcm = nullptr;
  int error = snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
  if (error >= 0) {
    error = snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, 1,
                               kSampleRate, 1, 200000);
  }
  if (error < 0) {
    if (pcm) snd_pcm_close(pcm);
    Log::Debug(std::string("AudioOutput | no sound device (") + snd_strerror(error) +
               "); the setting \"soundWavFile\" writes the sound to a file instead");
    return false;
  }
  device_ = std::make_unique<DeviceSink>();
  device_->pcm = pcm;
  return true;
}

bool AudioOutput::IsOpen() const {
  return wav_ || device_;
}

void AudioOutput::Advance(AudioMixer& mixer, int64_t micros) {
  if (micros <= 0) return;
  renderedMicros_ += micros;
  const int64_t target = renderedMicros_ * kSampleRate / 1000000;
  const size_t frames = static_cast<size_t>(target - renderedFrames_);
  renderedFrames_ = target;
  if (frames == 0) return;
  // With nobody to hear it nothing is mixed; the sources still move on with the time that
  // passed, so one-shots end and clips are where they would be.
  if (!wav_ && !device_) {
    mixer.Skip(frames, kSampleRate);
    return;
  }
  buffer_.assign(frames, 0.0f);
  mixer.Mix(buffer_.data(), frames, kSampleRate);
  pcm_.resize(frames);
  for (size_t i = 0; i < frames; ++i) {
    const float sample = std::clamp(buffer_[i], -1.0f, 1.0f);
    pcm_[i] = static_cast<int16_t>(std::lround(sample * 32767.0f));
  }
  if (wav_) sf_writef_short(wav_->file, pcm_.data(), static_cast<sf_count_t>(frames));
  if (device_) {
    // Never waits: what the device cannot take now is dropped, and an underrun restarts it.
    snd_pcm_sframes_t written = snd_pcm_writei(device_->pcm, pcm_.data(), frames);
    if (written == -EPIPE) snd_pcm_prepare(device_->pcm);
  }
}

void AudioOutput::Close() {
  wav_.reset();
  device_.reset();
}

}  // namespace engine
