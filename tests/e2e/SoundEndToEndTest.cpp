// A returning player's session in `velmora play` with the mix written to a WAV file: taps, a
// quiz answered right and the reward banner after it are heard in the file; a player who muted
// the sound hears nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "tests/e2e/PlaySupport.h"

namespace {

using namespace e2e;

constexpr int kQuestions = 2;

// The repository's data with a two-question quiz.
fs::path ShortQuizData(const fs::path& folder) {
  return DataWithTuning(folder, [&](nlohmann::json& tuning) {
    tuning["QuestionsPerQuiz"] = kQuestions;
  });
}

struct Wav {
  int rate = 0;
  std::vector<int16_t> samples;
  double Seconds() const { return rate > 0 ? static_cast<double>(samples.size()) / rate : 0; }
  double Peak() const {
    int peak = 0;
    for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak / 32767.0;
  }
  // Seconds from the first to the last sample louder than the level.
  double LoudSpan(double level) const {
    const auto loud = [&](int16_t s) { return std::abs(static_cast<int>(s)) > level * 32767; };
    const auto first = std::find_if(samples.begin(), samples.end(), loud);
    const auto last = std::find_if(samples.rbegin(), samples.rend(), loud);
    if (first == samples.end()) return 0;
    return static_cast<double>(std::distance(first, last.base())) / rate;
  }
};

// A 16-bit mono PCM WAV file: its "fmt " and "data" chunks.
Wav ReadWav(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Wav wav;
  auto u32 = [&](size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
      v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
    return v;
  };
  if (bytes.size() < 12 || std::string(bytes.data(), 4) != "RIFF") return wav;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const std::string id(bytes.data() + at, 4);
    const size_t size = u32(at + 4);
    if (id == "fmt ") wav.rate = static_cast<int>(u32(at + 12));
    if (id == "data") {
      const size_t count = std::min(size, bytes.size() - at - 8) / 2;
      wav.samples.resize(count);
      std::memcpy(wav.samples.data(), bytes.data() + at + 8, count * 2);
    }
    at += 8 + size + (size & 1);
  }
  return wav;
}

TEST(SoundEndToEndTest,
     ReturningPlayer_TapsARightAnswerAndTheRewardBannerAreHeardUnlessTheyMutedTheSound) {
  for (const bool muted : {false, true}) {
    TempFolder temp;
    DevServer server;
    ASSERT_TRUE(server.Start(temp.Path() / "devserver", 0, ShortQuizData(temp.Path() / "shared")));
    const fs::path gameData = temp.Path() / "game";
    WriteReturningPlayer(gameData);
    if (muted) {
      WriteJson(gameData / "secure.json",
                nlohmann::json{{"state", R"({"IsSoundMutedByUser":true})"}});
      fs::permissions(gameData / "secure.json", fs::perms::owner_read | fs::perms::owner_write);
    }
    const fs::path wavFile = temp.Path() / "mix.wav";
    nlohmann::json settings = GameSettings(server.Base(), gameData);
    settings["soundWavFile"] = wavFile.string();
    WriteJson(temp.Path() / "settings.json", settings);

    Game game;
    ASSERT_TRUE(game.Start(temp.Path() / "settings.json", 50, true));
    ASSERT_TRUE(Tap(game, "Play a quiz")) << game.Output();
    ASSERT_TRUE(Tap(game, "General Knowledge")) << game.Output();
    // Taps and a dialog are enough to show the muted player's silence; the full round is heard.
    if (!muted) {
      ASSERT_TRUE(Tap(game, "Start quiz")) << game.Output();
      const auto right = RightAnswers();
      for (int i = 0; i < kQuestions; ++i) ASSERT_TRUE(AnswerRight(game, right)) << game.Output();
      ASSERT_TRUE(Tap(game, "Back to quiz time")) << game.Output();
      ASSERT_TRUE(game.ReadUntilContains("You earned")) << game.Output();
      ASSERT_TRUE(Tap(game, "Close")) << game.Output();
    } else {
      ASSERT_TRUE(game.ReadUntilContains("Start quiz")) << game.Output();
    }
    EXPECT_EQ(game.Quit(), 0);

    const Wav wav = ReadWav(wavFile);
    EXPECT_EQ(wav.rate, 44100);
    // The file follows the run's frames: several seconds of start-up, quiz and banner.
    EXPECT_GT(wav.Seconds(), muted ? 0.5 : 3.0) << muted;
    EXPECT_LT(wav.Seconds(), 50.0) << muted;
    if (muted) {
      EXPECT_EQ(wav.Peak(), 0.0) << "the player's mute silences everything";
    } else {
      EXPECT_GT(wav.Peak(), 0.1) << "taps, answers and the banner sound";
      // From the first tap to the banner after the quiz, not one burst.
      EXPECT_GT(wav.LoudSpan(0.05), 3.0);
    }
  }
}

}  // namespace
