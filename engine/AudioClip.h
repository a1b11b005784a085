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
  // Decodes one sound file (any channel count; the channels are averaged); null when unreadable.
  static std::shared_ptr<AudioClip> LoadFile(const std::string& filePath);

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
