// Cost of the preference store with a save game's worth of keys: typed sets and gets from
// memory, a Save() of about 500 keys on the main thread (the hand-off to the writer thread), and,
// in the same run as its reference, the whole durable write the writer does for it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "platform/PlayerPrefs.h"

namespace {

namespace fs = std::filesystem;
using platform::PlayerPrefs;

constexpr int kKeys = 500;

// A fresh store in its own temp folder for each benchmark, removed afterwards.
class Folder {
 public:
  Folder() {
    engine::Log::SetConsoleEnabled(false);
    engine::Statics::ResetAll();
    std::string pattern = (fs::temp_directory_path() / "velmora-bench-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
    engine::Application::SetPersistentDataPath(path_);
  }
  ~Folder() {
    engine::Statics::ResetAll();
    fs::remove_all(path_);
  }

 private:
  std::string path_;
};

std::vector<std::string> Keys() {
  std::vector<std::string> keys;
  for (int i = 0; i < kKeys; ++i)
    keys.push_back("Controller" + std::to_string(i % 25) + "_Key" + std::to_string(i));
  return keys;
}

void Fill(const std::vector<std::string>& keys) {
  for (int i = 0; i < kKeys; ++i) {
    switch (i % 4) {
      case 0:
        PlayerPrefs::SetString(keys[i], R"({"coins":1200,"slots":[1,2,3]})");
        break;
      case 1:
        PlayerPrefs::SetInt(keys[i], i);
        break;
      case 2:
        PlayerPrefs::SetInt64(keys[i], 1772445600LL + i);
        break;
      default:
        PlayerPrefs::SetBool(keys[i], i % 8 == 3);
        break;
    }
  }
}

void BM_SetAndGet500Keys(benchmark::State& state) {
  Folder folder;
  const std::vector<std::string> keys = Keys();
  int round = 0;
  for (auto _ : state) {
    ++round;
    for (int i = 0; i < kKeys; ++i) {
      if (i % 2 == 0) {
        PlayerPrefs::SetInt(keys[i], round);
        benchmark::DoNotOptimize(PlayerPrefs::GetInt(keys[i]));
      } else {
        PlayerPrefs::SetString(keys[i], std::to_string(round));
        benchmark::DoNotOptimize(PlayerPrefs::GetString(keys[i]));
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * kKeys * 2);
}
BENCHMARK(BM_SetAndGet500Keys);

void BM_Save500Keys(benchmark::State& state) {
  Folder folder;
  const std::vector<std::string> keys = Keys();
  Fill(keys);
  int round = 0;
  for (auto _ : state) {
    PlayerPrefs::SetInt(keys[1], ++round);  // one change, so every Save writes
    if (!PlayerPrefs::Save()) state.SkipWithError("Save failed");
  }
}
BENCHMARK(BM_Save500Keys)->Unit(benchmark::kMillisecond);

// The reference: a save and the wait until it is on disk, what the frame paid when it wrote.
void BM_Save500KeysToDisk(benchmark::State& state) {
  Folder folder;
  const std::vector<std::string> keys = Keys();
  Fill(keys);
  int round = 0;
  for (auto _ : state) {
    PlayerPrefs::SetInt(keys[1], ++round);
    PlayerPrefs::Save();
    if (!PlayerPrefs::WaitForWriter()) state.SkipWithError("Save failed");
  }
}
BENCHMARK(BM_Save500KeysToDisk)->Unit(benchmark::kMillisecond);

void BM_SaveUnchanged(benchmark::State& state) {
  Folder folder;
  Fill(Keys());
  PlayerPrefs::Save();
  for (auto _ : state) benchmark::DoNotOptimize(PlayerPrefs::Save());
}
BENCHMARK(BM_SaveUnchanged);

}  // namespace
