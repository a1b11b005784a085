// Sends a mixer's signal on: to the machine's sound device when one can be opened, and/or to a
// WAV file (16-bit mono), so a run on a machine without a device can be heard afterwards. The
// owner calls Advance every frame with the time that passed; the output renders exactly that
// many samples, so the file's length follows the frames that ran.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioMixer;

class AudioOutput {
 public:
  static constexpr int kSampleRate = 44100;

  AudioOutput();
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // Starts writing the mix to a WAV file (created or emptied); false, with an error line, when
  // the file cannot be written.
  bool OpenWavFile(const std::string& path);
  // Opens the default sound device; false, with one line, when the machine has none.
  bool OpenDevice();
  bool IsOpen() const;

  // Renders `micros` more of the mix into every open sink.
  void Advance(AudioMixer& mixer, int64_t micros);
  // Finishes the file and releases the device.
  void Close();

 private:
  struct WavSink;
  struct DeviceSink;
  std::unique_ptr<WavSink> wav_;
  std::unique_ptr<DeviceSink> device_;
  int64_t renderedMicros_ = 0;
  int64_t renderedFrames_ = 0;
  std::vector<float> buffer_;
  std::vector<int16_t> pcm_;
};

}  // namespace engine
