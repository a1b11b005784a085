/*
 * Decodes sound files through libsndfile into mono float clips. Load turns a resource path into a
 * file and hands it to LoadFile, which lets HeaderFault judge the claimed sizes before a buffer is
 * sized from them, then reads block by block and averages the channels. An unreadable file or a
 * refused header gives null with a warning; a resource path that matches no file gives null
 * silently.
 */
#include "engine/AudioClip.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "engine/Application.h"
#include "engine/Log.h"

namespace engine {

// A rate of zero or less becomes 1, so Length never divides by zero.
AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate > 0 ? sampleRate : 1),
      samples_(std::move(samples)) {}

double AudioClip::Length() const {
  return static_cast<double>(samples_.size()) / sampleRate_;
}

namespace {

// Bytes one sample takes in an uncompressed file; 0 for a compressed one (FLAC and Ogg name
// the sample width they decode to, not what they store).
int StoredSampleBytes(int format) {
  // The format word holds container and encoding, separated by the two masks: a 16-bit WAV gives
  // 2, a 16-bit FLAC stops here with 0.
  switch (format & SF_FORMAT_TYPEMASK) {
    case SF_FORMAT_WAV:
    case SF_FORMAT_WAVEX:
    case SF_FORMAT_W64:
    case SF_FORMAT_RF64:
    case SF_FORMAT_AIFF:
    case SF_FORMAT_AU:
    case SF_FORMAT_RAW:
    case SF_FORMAT_CAF:
      break;
    default:
      return 0;
  }
  switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8:
    case SF_FORMAT_ULAW:
    case SF_FORMAT_ALAW:
      return 1;
    case SF_FORMAT_PCM_16:
      return 2;
    case SF_FORMAT_PCM_24:
      return 3;
    case SF_FORMAT_PCM_32:
    case SF_FORMAT_FLOAT:
      return 4;
    case SF_FORMAT_DOUBLE:
      return 8;
    // An encoding not listed, such as ADPCM in a WAV, gives 0 too and so skips HeaderFault's size
    // check.
    default:
      return 0;
  }
}

// Why a header cannot be true of its file, or empty when its sizes fit.
std::string HeaderFault(const SF_INFO& info, std::uintmax_t fileBytes) {
  if (info.channels <= 0 || info.channels > AudioClip::kMaxChannels)
    return "its header claims " + std::to_string(info.channels) + " channels";
  if (info.samplerate <= 0 || info.samplerate > AudioClip::kMaxSampleRate)
    return "its header claims a rate of " + std::to_string(info.samplerate) + " Hz";
  if (info.frames < 0 || info.frames > AudioClip::kMaxFrames)
    return "its header claims " + std::to_string(info.frames) + " frames";
  // An uncompressed file holds every sample it claims; a compressed one is read as far as it
  // really goes, in blocks, so its claim reserves nothing.
  const int sampleBytes = StoredSampleBytes(info.format);
  // A 1,000-frame stereo 16-bit file needs 4,000 bytes, so one of 3,000 is refused. The limits
  // checked above keep the product at or below 1,843,200,000, which cannot overflow.
  if (sampleBytes > 0 &&
      static_cast<std::uintmax_t>(info.frames) * info.channels * sampleBytes > fileBytes)
    return "its header claims " + std::to_string(info.frames) + " frames, more than the file holds";
  return {};
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& filePath) {
  std::error_code error;
  const std::uintmax_t fileBytes = std::filesystem::file_size(filePath, error);
  SF_INFO info{};
  SNDFILE* file = error ? nullptr : sf_open(filePath.c_str(), SFM_READ, &info);
  if (!file) {
    Log::Warning("AudioClip | cannot decode '" + filePath + "': " + sf_strerror(nullptr));
    return nullptr;
  }
  if (const std::string fault = HeaderFault(info, fileBytes); !fault.empty()) {
    sf_close(file);
    Log::Warning("AudioClip | cannot decode '" + filePath + "': " + fault);
    return nullptr;
  }
  const auto channels = static_cast<size_t>(info.channels);
  constexpr sf_count_t kBlockFrames = 4096;
  std::vector<float> block(static_cast<size_t>(kBlockFrames) * channels);
  std::vector<float> mono;
  // Reserves at most 1,048,576 frames, whatever the header claims; a longer clip grows as it is
  // read.
  mono.reserve(static_cast<size_t>(std::min<sf_count_t>(info.frames, kBlockFrames * 256)));
  for (sf_count_t left = info.frames; left > 0;) {
    // The last request shrinks to what is left: 10,000 frames are asked for as 4,096, 4,096 and
    // 1,808.
    const sf_count_t read = sf_readf_float(file, block.data(), std::min(left, kBlockFrames));
    // A file that ends before its claimed length keeps the frames decoded so far.
    if (read <= 0) break;
    for (size_t frame = 0; frame < static_cast<size_t>(read); ++frame) {
      float sum = 0;
      for (size_t c = 0; c < channels; ++c) sum += block[frame * channels + c];
      mono.push_back(sum / static_cast<float>(channels));
    }
    left -= read;
  }
  sf_close(file);
  return std::make_shared<AudioClip>(std::filesystem::path(filePath).stem().string(),
                                     info.samplerate, std::move(mono));
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& resourcePath) {
  if (resourcePath.empty()) return nullptr;
  const std::filesystem::path base = std::filesystem::path(Application::DataPath()) / resourcePath;
  // The first file found decides: if it does not decode, the null is returned without trying the
  // next extension.
  for (const char* extension : {".wav", ".ogg", ".flac"}) {
    std::filesystem::path file = base;
    // Appended rather than replaced, so a dot in the resource name survives.
    file += extension;
    std::error_code error;
    if (std::filesystem::is_regular_file(file, error)) return LoadFile(file.string());
  }
  return nullptr;
}

}  // namespace engine
