// The sound player, the mixer with its groups and parameters, and the mix's WAV output.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/AudioMixer.h"
#include "engine/AudioOutput.h"
#include "engine/AudioSource.h"
#include "engine/Log.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestApp.h"

namespace {

class AudioSourceTest : public testing_support::EngineTest {};

// PlayCount goes up on every Play call, even one that restarts a clip already playing, and neither
// Stop nor disabling lowers it. No mix runs in this test, so the 0.1 s clip cannot run out by
// itself and IsPlaying changes only through the calls made here.
TEST_F(AudioSourceTest, PlayRestartsAndCountsStopAndDisablingStop) {
  auto& object = SceneRef().CreateGameObject("Player");
  auto& source = object.AddComponent<engine::AudioSource>();
  source.clip = std::make_shared<engine::AudioClip>("warning", 44100, std::vector<float>(4410, 0.1f));
  EXPECT_FALSE(source.IsPlaying());
  source.Play();
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_EQ(source.PlayCount(), 2);
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
  source.Play();
  object.SetActive(false);
  EXPECT_FALSE(source.IsPlaying()) << "a disabled player falls silent";
  EXPECT_EQ(source.PlayCount(), 3);
}

TEST(AudioMixerTest, ReadsBackOnlyWhatWasSet) {
  engine::AudioMixer mixer;
  // The 7 is a marker: a GetFloat that fails must return false and leave the caller's variable as
  // it was.
  float value = 7.0f;
  EXPECT_FALSE(mixer.GetFloat("VolumeMusic", value));
  EXPECT_FLOAT_EQ(value, 7.0f);
  mixer.SetFloat("VolumeMusic", -10.0f);
  mixer.SetFloat("VolumeMusic", -20.0f);
  ASSERT_TRUE(mixer.GetFloat("VolumeMusic", value));
  EXPECT_FLOAT_EQ(value, -20.0f);
  EXPECT_FALSE(mixer.GetFloat("VolumeUi", value));
}

// Every sample has the same level, so a mixed sample at whatever index equals the level times the
// gains while the clip sounds. The sample count is cut to a whole number, for example 0.01 s at
// 44100 Hz gives 441.
engine::AudioClipPtr Constant(float level, double seconds, int rate = 44100) {
  return std::make_shared<engine::AudioClip>("clip", rate, std::vector<float>(static_cast<size_t>(seconds * rate), level));
}

// The mix of the next `frames` samples.
std::vector<float> Mix(engine::AudioMixer& mixer, size_t frames) {
  // Starts from zeros, so a stretch to which no source contributes reads exactly 0.
  std::vector<float> out(frames, 0.0f);
  // Mixing also moves the sources on, so successive calls return consecutive stretches of sound
  // and a call whose result is dropped still uses up time.
  mixer.Mix(out.data(), frames, 44100);
  return out;
}

TEST_F(AudioSourceTest, OneShotsOverlapAtTheirVolumesThroughGroupAndMasterGainsAndEnd) {
  engine::AudioMixer mixer;
  // The master parameter has no value until it is set further down. The first mix must therefore
  // come out at full level, not silent.
  mixer.masterVolumeParameter = "VolumeMaster";
  auto& group = mixer.AddGroup("Effects", "VolumeEffects");
  auto& source = SceneRef().CreateGameObject("Effects").AddComponent<engine::AudioSource>();
  source.SetOutput(&group);
  source.PlayOneShot(Constant(0.5f, 0.01), 0.5f);
  source.PlayOneShot(Constant(0.25f, 0.02), 1.0f);
  EXPECT_NEAR(Mix(mixer, 10)[5], 0.5f, 1e-5) << "0.5 * 0.5 + 0.25";
  mixer.SetFloat("VolumeEffects", -20.0f);
  EXPECT_NEAR(Mix(mixer, 10)[5], 0.05f, 1e-5) << "-20 dB is a tenth";
  // Taken as plain decibels, -80 would leave a gain of 0.0001 and a sample near 0.000005. The
  // exact comparison with 0 holds only if the mixer treats this level as fully off.
  mixer.SetFloat("VolumeMaster", -80.0f);
  EXPECT_EQ(Mix(mixer, 10)[5], 0.0f) << "-80 dB is silence";
  // 0 dB is a gain of 1, so the samples below show the clip levels unscaled again.
  mixer.SetFloat("VolumeMaster", 0.0f);
  mixer.SetFloat("VolumeEffects", 0.0f);
  // 441 samples of the first clip and 882 of the second: at 30 mixed the first has ended.
  const auto after = Mix(mixer, 900);
  // The 30 samples already mixed leave 411 of the first clip and 852 of the second. Index 500 thus
  // hears only the second at 0.25, and index 899 lies past both.
  EXPECT_NEAR(after[500], 0.25f, 1e-5);
  EXPECT_EQ(source.OneShotCount(), 0u) << "both ended within the 930 samples";
  EXPECT_EQ(after[899], 0.0f);
}

TEST_F(AudioSourceTest, PauseHoldsTheClipWhereItIsAndTheClipPlaysAtItsOwnRate) {
  engine::AudioMixer mixer;
  auto& group = mixer.AddGroup("Music", "");
  auto& source = SceneRef().CreateGameObject("Music").AddComponent<engine::AudioSource>();
  source.SetOutput(&group);
  source.clip = Constant(0.5f, 1.0, 22050);
  source.Play();
  // 4410 samples at 44100 Hz are 0.1 s, which is 2205 samples of the clip. Stepping one clip
  // sample for each mixed sample would give 0.2 s instead.
  Mix(mixer, 4410);
  EXPECT_NEAR(source.Time(), 0.1, 1e-6) << "a 22050 Hz clip moves on in real time in a 44100 Hz mix";
  source.Pause();
  EXPECT_FALSE(source.IsPlaying());
  // The paused source adds nothing and keeps its position, so after UnPause the same clip is heard
  // again without another Play.
  EXPECT_EQ(Mix(mixer, 100)[50], 0.0f);
  source.UnPause();
  EXPECT_NEAR(Mix(mixer, 100)[50], 0.5f, 1e-5);
  // The clip stands a little past 0.1 s here, so one more second of mix carries it beyond its end
  // at 1.0 s.
  Mix(mixer, 44100);
  EXPECT_FALSE(source.IsPlaying()) << "the clip ended";
  source.SetOutput(nullptr);
  source.Play();
  EXPECT_EQ(Mix(mixer, 10)[5], 0.0f) << "a source without a group is not mixed";
}

TEST_F(AudioSourceTest, TheWavOutputHoldsExactlyThePassedTimeOfTheMix) {
  testing_support::TempFolder folder;
  const std::string path = (folder.Path() / "mix.wav").string();
  engine::AudioMixer mixer;
  auto& group = mixer.AddGroup("Ui", "");
  auto& source = SceneRef().CreateGameObject("Ui").AddComponent<engine::AudioSource>();
  source.SetOutput(&group);
  {
    // The output lives in its own block so that it is destroyed, and the file finished, before the
    // test opens the same path for reading.
    engine::AudioOutput output;
    ASSERT_TRUE(output.OpenWavFile(path));
    source.PlayOneShot(Constant(0.5f, 0.5), 1.0f);
    // Each step is 16000 microseconds. Dropping the fraction every frame would give 60 * 705 =
    // 42300 samples, 36 short of the expected 42336, so the remainder has to carry over between
    // calls.
    for (int frame = 0; frame < 60; ++frame) output.Advance(mixer, 16000);  // 705.6 samples a frame add up
  }
  SF_INFO info{};
  SNDFILE* in = sf_open(path.c_str(), SFM_READ, &info);
  ASSERT_NE(in, nullptr);
  EXPECT_EQ(info.samplerate, 44100);
  EXPECT_EQ(info.channels, 1);
  EXPECT_EQ(info.frames, 42336) << "60 frames of 16 ms, with no sample lost to rounding";
  std::vector<float> samples(static_cast<size_t>(info.frames));
  sf_readf_float(in, samples.data(), info.frames);
  sf_close(in);
  EXPECT_NEAR(samples[1000], 0.5f, 1e-3) << "the one-shot is heard";
  // The one-shot covers 0.5 s * 44100 = 22050 samples, so index 1000 falls inside it and index
  // 30000 after it.
  EXPECT_EQ(samples[30000], 0.0f) << "and has ended after half a second";
  // The parent folder does not exist; opening must report failure instead of creating it.
  EXPECT_FALSE(engine::AudioOutput().OpenWavFile((folder.Path() / "missing" / "mix.wav").string()));
}

// With no device and no file open the output mixes nothing, but every source moves on with the
// passed time exactly as it does when the mix is heard: a twin setup written to a WAV file is
// the reference.
TEST_F(AudioSourceTest, UnheardOutputMovesTheSourcesOnAsAHeardMixDoes) {
  // playingAfter and timeAfter describe the main clip alone; one-shots are counted apart, so a
  // sounding one-shot still expects false and 0. For the looped row, 50 frames of 20 ms are 1.0 s,
  // and three full rounds of 0.3 s leave 0.1 s.
  struct Case {
    const char* name;
    double clipSeconds;
    int clipRate;
    bool loop;
    bool oneShot;
    bool paused;
    int frames;  // of 20 ms
    bool playingAfter;
    size_t oneShotsAfter;
    double timeAfter;
  } cases[] = {
      {"looped clip wraps", 0.3, 44100, true, false, false, 50, true, 0, 0.1},
      {"clip plays on", 0.5, 44100, false, false, false, 15, true, 0, 0.3},
      {"clip ends", 0.5, 44100, false, false, false, 30, false, 0, 0.0},
      {"clip at its own rate", 1.0, 22050, false, false, false, 20, true, 0, 0.4},
      {"one-shot sounds on", 0.2, 44100, false, true, false, 5, false, 1, 0.0},
      {"one-shot ends", 0.2, 44100, false, true, false, 15, false, 0, 0.0},
      {"paused clip holds", 0.5, 44100, false, false, true, 10, false, 0, 0.0},
  };
  testing_support::TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto clip = Constant(0.5f, c.clipSeconds, c.clipRate);
    engine::AudioMixer unheardMixer;
    engine::AudioMixer heardMixer;
    // Index 0 is the source whose output has no file, index 1 its twin that is written to a WAV
    // file.
    engine::AudioSource* sources[2] = {};
    engine::AudioMixer* mixers[2] = {&unheardMixer, &heardMixer};
    for (int i = 0; i < 2; ++i) {
      auto& source = SceneRef().CreateGameObject(c.name).AddComponent<engine::AudioSource>();
      source.SetOutput(&mixers[i]->AddGroup("Ui", ""));
      if (c.oneShot) {
        source.PlayOneShot(clip);
      } else {
        source.clip = clip;
        source.loop = c.loop;
        source.Play();
        // Pausing before the first frame holds the clip at its start, hence the expected time of
        // 0.
        if (c.paused) source.Pause();
      }
      sources[i] = &source;
    }
    engine::AudioOutput unheard;
    engine::AudioOutput heard;
    ASSERT_TRUE(heard.OpenWavFile((folder.Path() / (std::string(c.name) + ".wav")).string()));
    ASSERT_FALSE(unheard.IsOpen());
    for (int frame = 0; frame < c.frames; ++frame) {
      unheard.Advance(unheardMixer, 20000);
      heard.Advance(heardMixer, 20000);
      // Comparing the twins after every frame shows the exact frame at which they part; the table
      // values are checked only at the end.
      ASSERT_EQ(sources[0]->IsPlaying(), sources[1]->IsPlaying()) << "frame " << frame;
      ASSERT_EQ(sources[0]->OneShotCount(), sources[1]->OneShotCount()) << "frame " << frame;
      ASSERT_NEAR(sources[0]->Time(), sources[1]->Time(), 1e-9) << "frame " << frame;
    }
    EXPECT_EQ(sources[0]->IsPlaying(), c.playingAfter);
    EXPECT_EQ(sources[0]->OneShotCount(), c.oneShotsAfter);
    EXPECT_NEAR(sources[0]->Time(), c.timeAfter, 1e-6);
    if (c.paused) {
      sources[0]->UnPause();
      EXPECT_TRUE(sources[0]->IsPlaying()) << "the held clip goes on";
    }
    // The sources stay in the scene after this round, while the mixers and their groups are local
    // to it. Detaching them keeps a source from pointing to a group that is gone.
    for (engine::AudioSource* source : sources) source->SetOutput(nullptr);
  }
}

TEST_F(AudioSourceTest, ClipsLoadByResourcePathWithTheirChannelsAveraged) {
  testing_support::TempFolder folder;
  SF_INFO info{};
  info.samplerate = 11025;
  info.channels = 2;
  info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
  const auto file = folder.Path() / "sound" / "Beep.flac";
  std::filesystem::create_directories(file.parent_path());
  SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
  ASSERT_NE(out, nullptr);
  // Interleaved stereo: three frames of 0.5 left and 0.25 right. Averaging gives three samples of
  // (0.5 + 0.25) / 2 = 0.375, not six.
  const float frames[] = {0.5f, 0.25f, 0.5f, 0.25f, 0.5f, 0.25f};
  sf_writef_float(out, frames, 3);
  sf_close(out);
  // Load takes a path relative to the data path and without extension, so the folder has to be set
  // before the clip is asked for.
  engine::Application::SetDataPath(folder.Path().string());
  const auto clip = engine::AudioClip::Load("sound/Beep");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->Name(), "Beep");
  EXPECT_EQ(clip->SampleRate(), 11025);
  ASSERT_EQ(clip->Samples().size(), 3u);
  EXPECT_NEAR(clip->Samples()[1], 0.375f, 1e-3);
  EXPECT_EQ(engine::AudioClip::Load("sound/Missing"), nullptr);
  EXPECT_EQ(engine::AudioClip::Load(""), nullptr);
}

TEST_F(AudioSourceTest, AClipWhoseHeaderClaimsMoreThanCanBeIsRefusedWithAWarning) {
  testing_support::TempFolder folder;
  SF_INFO info{};
  info.samplerate = 11025;
  info.channels = 2;
  info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
  const auto file = folder.Path() / "Huge.flac";
  SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
  ASSERT_NE(out, nullptr);
  const float frames[] = {0.5f, 0.25f, 0.5f, 0.25f};
  sf_writef_float(out, frames, 2);
  sf_close(out);
  // The stream header's 36-bit frame count (after "fLaC", the block header and ten bytes of
  // block and frame sizes, below rate, channels and sample width) set to its largest value.
  std::string bytes;
  {
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  ASSERT_EQ(bytes.substr(0, 4), "fLaC");
  // Rate, channels and sample width fill 28 bits from byte 18 on, so the count begins in the lower
  // half of byte 21. The OR keeps the upper half, and 4 + 32 set bits make 2^36 - 1 = 68719476735.
  bytes[21] = static_cast<char>(bytes[21] | 0x0F);
  for (int i = 22; i < 26; ++i) bytes[static_cast<size_t>(i)] = static_cast<char>(0xFF);
  // The temporary stream closes at the end of this statement, so the changed bytes are on disk
  // before the clip is loaded.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

  engine::Log::ClearCaptured();
  EXPECT_EQ(engine::AudioClip::LoadFile(file.string()), nullptr);
  EXPECT_TRUE(engine::Log::Contains("AudioClip | cannot decode '" + file.string() +
                                    "': its header claims 68719476735 frames"));

  // A WAV file holds every sample it claims; one whose data ends early is still read as far as
  // it goes, and a compressed clip holds far fewer bytes than its samples take.
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  const auto wav = folder.Path() / "Short.wav";
  out = sf_open(wav.c_str(), SFM_WRITE, &info);
  ASSERT_NE(out, nullptr);
  sf_writef_float(out, frames, 2);
  sf_close(out);
  const auto clip = engine::AudioClip::LoadFile(wav.string());
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->Samples().size(), 2u);
  engine::Application::SetDataPath(VELMORA_DATA_DIR);
  // A short compressed clip has to pass the same check that refused the huge count, even though
  // its samples take more room than its file.
  const auto shipped = engine::AudioClip::Load("sound/clips/AnswerCorrect1");
  ASSERT_NE(shipped, nullptr);
  EXPECT_EQ(shipped->Samples().size(), 2756u);
}

}  // namespace
