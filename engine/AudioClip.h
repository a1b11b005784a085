// A decoded sound: mono samples in [-1, 1] at the clip's own rate, loaded from the app's resource
// files by path (the path names the file without its extension, as resource paths do).
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  AudioClip(std::string name, int sampleRate, std::vector<float> samples);

  // Loads "<data folder>/<path>" with the first of the extensions .wav, .ogg, .flac that exists;
  // null when none does or the file cannot be decoded (one warning line then).
  static std::shared_ptr<AudioClip> Load(const std::string& resourcePath);
  // Decodes one sound file (the channels are averaged); null, with a warning, when it cannot be
  // read or its header's sizes cannot be true: more channels, a higher rate or more frames than
  // the limits below, or more samples than an uncompressed file holds. Nothing is reserved for
  // a size the file has not shown to hold.
  static std::shared_ptr<AudioClip> LoadFile(const std::string& filePath);

  static constexpr int kMaxChannels = 8;
  static constexpr int kMaxSampleRate = 192000;
  // Ten minutes at 48 kHz: far past any sound of the game.
  static constexpr long long kMaxFrames = 48000LL * 600;

  // The file's name without folder and extension.
  const std::string& Name() const { return name_; }
  int SampleRate() const { return sampleRate_; }
  const std::vector<float>& Samples() const { return samples_; }
  double Length() const;

 private:
  std::string name_;
  int sampleRate_;
  std::vector<float> samples_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine
