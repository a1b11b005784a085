// Test app for the audio service: an engine on the test clock, a temporary folder as both the
// shipped-data and the save folder, clip files written into it with libsndfile, and an audio
// service built from a table of the test with its four sources routed as the app routes them.
#pragma once

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioController.h"
#include "engine/Application.h"
#include "engine/AudioOutput.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "tests/support/TempFolder.h"

namespace audio_test {

using com::ondrel::Scripts::Audio::AudioController;
using com::ondrel::Scripts::Audio::SoundEffect;
using com::ondrel::Scripts::Audio::SoundEffectGroup;
using com::ondrel::Scripts::Audio::SoundId;

// A mono 16-bit WAV of `seconds` holding the constant `level` (so a mix's level shows the gain).
inline void WriteClip(const std::filesystem::path& file, double seconds, float level,
                      int rate = 44100) {
  std::filesystem::create_directories(file.parent_path());
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
  ASSERT_NE(out, nullptr);
  std::vector<float> samples(static_cast<size_t>(seconds * rate), level);
  sf_writef_float(out, samples.data(), static_cast<sf_count_t>(samples.size()));
  sf_close(out);
}

inline SoundEffect Entry(const std::string& name, SoundId id,
                         SoundEffect::SoundType type = SoundEffect::SoundType::Effect,
                         const std::string& path = "", bool preCache = false) {
  SoundEffect e;
  e.UniqueName = name;
  e.UniqueSoundId = static_cast<uint32_t>(id);
  e.Type = type;
  e.Path = path.empty() ? "clips/" + name : path;
  e.PreCacheSound = preCache;
  return e;
}

class AudioTestApp : public ::testing::Test {
 protected:
  AudioTestApp() {
    engine::Log::SetConsoleEnabled(false);
    engine::Statics::ResetAll();
    engine::Log::ClearCaptured();
    engine::Application::SetDataPath(folder_.Path().string());
    engine::Application::SetPersistentDataPath((folder_.Path() / "save").string());
    engine_ = std::make_unique<engine::Engine>(std::make_shared<engine::TestClock>());
    scene_ = &engine_->CreateScene("Main");
  }
  ~AudioTestApp() override {
    engine_.reset();
    engine::Statics::ResetAll();
    engine::Log::ClearCaptured();
  }

  // Clip files of one second at level 0.5 for the named entries.
  void WriteClips(const std::vector<std::string>& names, double seconds = 1.0) {
    for (const auto& n : names) WriteClip(folder_.Path() / "clips" / (n + ".wav"), seconds, 0.5f);
  }

  // The service on an object that wakes once the table and settings are in place; `configure`
  // sets what authoring would set before it wakes.
  template <typename Service = AudioController, typename Configure>
  Service& Build(std::vector<SoundEffectGroup> table, Configure configure) {
    engine::GameObject& object = scene_->CreateGameObject("AudioController");
    object.SetActive(false);
    auto& audio = object.template AddComponent<Service>();
    audio.soundEffectGroups = std::move(table);
    audio.doPreCacheAudioClips = false;
    struct Wiring {
      const char* name;
      const char* group;
      engine::AudioSource* AudioController::*slot;
    };
    for (const Wiring& w : {Wiring{"Music", "Music", &AudioController::musicSource},
                            Wiring{"Effects", "Effects", &AudioController::soundEffectSource},
                            Wiring{"Ui", "Ui", &AudioController::uiSource},
                            Wiring{"Voices", "Voices", &AudioController::voicesSource}}) {
      auto& source = object.CreateChild(w.name).template AddComponent<engine::AudioSource>();
      source.SetOutput(audio.Mixer().FindGroup(w.group));
      audio.*w.slot = &source;
    }
    configure(audio);
    object.SetActive(true);
    Eng().StepFrames(1);  // Start: the settings load (and the pre-caching)
    // Every group at 0 dB, so a mixed level is the play volume times the clip's level.
    for (const char* p : {"VolumeMaster", "VolumeMusic", "VolumeEffects", "VolumeUi"})
      audio.Mixer().SetFloat(p, 0.0f);
    return audio;
  }
  AudioController& Build(std::vector<SoundEffectGroup> table) {
    return Build(std::move(table), [](AudioController&) {});
  }

  // The loudest sample of the next few milliseconds of the mix (the sources move on by as much).
  static float MixLevel(AudioController& audio) {
    std::vector<float> out(64, 0.0f);
    audio.Mixer().Mix(out.data(), out.size(), engine::AudioOutput::kSampleRate);
    float peak = 0;
    for (float s : out) peak = std::max(peak, std::fabs(s));
    return peak;
  }

  engine::Engine& Eng() { return *engine_; }

  testing_support::TempFolder folder_{"velmora-audio"};
  std::unique_ptr<engine::Engine> engine_;
  engine::Scene* scene_ = nullptr;
};

}  // namespace audio_test
