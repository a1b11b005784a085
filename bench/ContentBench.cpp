// Cost of opening the quiz content and of one category read, at 500, 5,000 and 50,000
// questions, next to a plain parse of the same bytes with nlohmann::json in the same run; and the
// frame loop on the wall clock while about 20 MB of questions open on the cloud worker.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/Statics.h"
#include "platform/AppSettings.h"
#include "platform/CloudDatabase.h"

namespace {

namespace fs = std::filesystem;
constexpr int kCategories = 10;

// Content shaped like the shipped file: categories with their questions under "0", "1", ...
std::string ContentText(int questions) {
  nlohmann::json content;
  nlohmann::json& en = content["en"];
  for (int c = 0; c < kCategories; ++c) {
    const std::string id = "category_" + std::to_string(c);
    en["categories"][id] = {{"name", "Category " + std::to_string(c)}, {"price", 0},
                            {"questionCount", questions / kCategories}};
    nlohmann::json& list = en["questions"][id];
    for (int q = 0; q < questions / kCategories; ++q) {
      list[std::to_string(q)] = {{"question", "Which of these is question " + std::to_string(q) + "?"},
                                 {"answer_1", "The first answer"},
                                 {"answer_2", "The second answer"},
                                 {"answer_3", "The third answer"},
                                 {"answer_4", "The fourth answer"},
                                 {"right", q % 7},
                                 {"wrong", q % 5},
                                 {"difficulty", q % 3}};
    }
  }
  return content.dump();
}

struct Folder {
  fs::path path;
  Folder() {
    char pattern[] = "/tmp/velmora-content-bench-XXXXXX";
    path = mkdtemp(pattern);
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

void UseContent(const Folder& folder, const std::string& text) {
  engine::Log::SetConsoleEnabled(false);
  std::ofstream(folder.path / "content.json") << text;
  engine::Application::SetPersistentDataPath((folder.path / "data").string());
  platform::AppSettings::Set("contentFile", (folder.path / "content.json").string());
}

void BM_RawParse(benchmark::State& state) {
  const std::string text = ContentText(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_RawParse)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_ContentOpen(benchmark::State& state) {
  Folder folder;
  const std::string text = ContentText(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    engine::Statics::ResetAll();
    UseContent(folder, text);
    state.ResumeTiming();
    platform::CloudDatabase::RootReference();
    if (!platform::CloudDatabase::IsAvailable()) state.SkipWithError("content unavailable");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ContentOpen)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_CategoryRead(benchmark::State& state) {
  Folder folder;
  engine::Statics::ResetAll();
  UseContent(folder, ContentText(static_cast<int>(state.range(0))));
  const auto ref = platform::CloudDatabase::GetReference("en/questions/category_3");
  platform::CloudDatabase::WaitForIdle();
  for (auto _ : state) {
    size_t children = 0;
    platform::CloudDatabase::GetValue(ref, [&children](const platform::CloudDatabase::ReadResult& r) {
      children = r.Snapshot.ChildrenCount();
    });
    platform::CloudDatabase::WaitForIdle();
    benchmark::DoNotOptimize(children);
  }
  engine::Statics::ResetAll();
}
BENCHMARK(BM_CategoryRead)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

// From the first read, which opens the content on the worker, to the frame that takes its
// result, frames run as the app runs them (a frame, then the rest of its 1/60 s). Counters: the
// longest of those frames, and in the same run as references the time from the read to its
// result (the open) and the longest of as many idle frames before it.
void BM_LongestFrameWhileContentOpens(benchmark::State& state) {
  Folder folder;
  const std::string text = ContentText(static_cast<int>(state.range(0)));
  using Clock = std::chrono::steady_clock;
  const auto ms = [](Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
  };
  double longest = 0;
  double idleLongest = 0;
  double open = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::Statics::ResetAll();
    UseContent(folder, text);
    state.ResumeTiming();
    engine::Engine engine(std::make_shared<engine::SystemClock>());
    engine.CreateScene("Bench");
    const auto frame = [&] {
      const auto start = Clock::now();
      engine.RunFrame();
      const auto spent = Clock::now() - start;
      const auto budget = std::chrono::microseconds(1000000 / 60);
      if (spent < budget) std::this_thread::sleep_for(budget - spent);
      return ms(spent);
    };
    int idleFrames = 0;
    for (; idleFrames < 10; ++idleFrames) idleLongest = std::max(idleLongest, frame());
    auto taken = std::make_shared<bool>(false);
    const auto asked = Clock::now();
    platform::CloudDatabase::GetValue(platform::CloudDatabase::GetReference("en/categories"),
                                      [taken](const platform::CloudDatabase::ReadResult&) {
                                        engine::MainThreadQueue::Post([taken] { *taken = true; });
                                      });
    int frames = 0;
    while (!*taken) {
      longest = std::max(longest, frame());
      ++frames;
    }
    open = std::max(open, ms(Clock::now() - asked));
    state.counters["frames_while_opening"] = frames;
  }
  state.counters["longest_frame_ms"] = longest;
  state.counters["open_ms"] = open;
  state.counters["idle_longest_frame_ms"] = idleLongest;
  state.counters["content_mb"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_LongestFrameWhileContentOpens)
    ->Arg(100000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
