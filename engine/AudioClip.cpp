#include "engine/AudioClip.h"

#include <sndfile.h>

#include <filesystem>

#include "engine/Application.h"
#include "engine/Log.h"

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate > 0 ? sampleRate : 1),
      samples_(std::move(samples)) {}

double AudioClip::Length() const {
  return static_cast<double>(samples_.size()) / sampleRate_;
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& filePath) {
  SF_INFO info{};
  SNDFILE* file = sf_open(filePath.c_str(), SFM_READ, &info);
  if (!file) {
    Log::Warning("AudioClip | cannot decode '" + filePath + "': " + sf_strerror(nullptr));
    return nullptr;
  }
  const int channels = info.channels > 0 ? info.channels : 1;
  std::vector<float> interleaved(static_cast<size_t>(info.frames) * static_cast<size_t>(channels));
  const sf_count_t read = sf_readf_float(file, interleaved.data(), info.frames);
  sf_close(file);
  std::vector<float> mono(static_cast<size_t>(read > 0 ? read : 0));
  for (size_t frame = 0; frame < mono.size(); ++frame) {
    float sum = 0;
    for (int c = 0; c < channels; ++c)
      sum += interleaved[frame * static_cast<size_t>(channels) + static_cast<size_t>(c)];
    mono[frame] = sum / static_cast<float>(channels);
  }
  return std::make_shared<AudioClip>(std::filesystem::path(filePath).stem().string(),
                                     info.samplerate, std::move(mono));
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& resourcePath) {
  if (resourcePath.empty()) return nullptr;
  const std::filesystem::path base = std::filesystem::path(Application::DataPath()) / resourcePath;
  for (const char* extension : {".wav", ".ogg", ".flac"}) {
    std::filesystem::path file = base;
    file += extension;
    std::error_code error;
    if (std::filesystem::is_regular_file(file, error)) return LoadFile(file.string());
  }
  return nullptr;
}

}  // namespace engine
