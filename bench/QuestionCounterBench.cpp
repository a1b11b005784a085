// The question counters of one played quiz (ten answers: each raises its counter and rewrites the
// question's ratio) through the game's cloud-database wrapper and the real database layer on a
// temp folder, then the save that follows the quiz: the main thread's share (handing the work to
// the worker), and, in the same run as its reference, the same until the values are on disk. The
// counter "durable_writes" is how often the layer wrote its file per quiz; the goal is one.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/AppSettings.h"
#include "platform/CloudDatabase.h"
#include "platform/CloudWorker.h"
#include "server/FirebaseController.h"

namespace {

namespace fs = std::filesystem;
using platform::CloudDatabase;

constexpr int kQuestions = 10;

// A content tree of one category with the quiz's questions, in its own temp folder.
class App {
 public:
  App() {
    engine::Log::SetConsoleEnabled(false);
    std::string pattern = (fs::temp_directory_path() / "velmora-bench-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
    engine_ = std::make_unique<engine::Engine>(std::make_shared<engine::TestClock>());
    engine::Application::SetPersistentDataPath(path_ + "/data");
    std::string questions;
    for (int q = 0; q < kQuestions; ++q) {
      questions += (q ? "," : "") + std::string("\"") + std::to_string(q) +
                   R"(":{"question":"?","answer1":"a","answer2":"b","answer3":"c","answer4":"d","right":3,"wrong":1})";
    }
    const std::string content = path_ + "/content.json";
    std::ofstream(content) << R"({"en":{"questions":{"cat":{)" << questions << "}}}}";
    platform::AppSettings::Set("contentFile", content);
    CloudDatabase::RootReference();
    CloudDatabase::WaitForIdle();
  }
  ~App() {
    engine_.reset();
    fs::remove_all(path_);
  }

 private:
  std::string path_;
  std::unique_ptr<engine::Engine> engine_;
};

void PlayQuiz() {
  using com::ondrel::Velmora::Scripts::FirebaseController;
  for (int q = 0; q < kQuestions; ++q)
    FirebaseController::IncreaseQuestionRightWrongCounter("cat", std::to_string(q), q % 3 != 0);
  CloudDatabase::SaveWrites();
}

void BM_PlayedQuizCounters(benchmark::State& state) {
  App app;
  const int before = CloudDatabase::DurableWriteCount();
  for (auto _ : state) {
    PlayQuiz();
    // The worker's share is not the frame's; it finishes before the next quiz.
    state.PauseTiming();
    if (!CloudDatabase::WaitForSave()) state.SkipWithError("save failed");
    state.ResumeTiming();
  }
  state.counters["durable_writes"] = benchmark::Counter(
      static_cast<double>(CloudDatabase::DurableWriteCount() - before) /
      static_cast<double>(state.iterations()));
}
// A fixed count: each quiz waits, untimed, for its write on the worker.
BENCHMARK(BM_PlayedQuizCounters)->Iterations(100)->Unit(benchmark::kMillisecond);

void BM_PlayedQuizCountersOnDisk(benchmark::State& state) {
  App app;
  for (auto _ : state) {
    PlayQuiz();
    if (!CloudDatabase::WaitForSave()) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_PlayedQuizCountersOnDisk)->Unit(benchmark::kMillisecond);

}  // namespace
