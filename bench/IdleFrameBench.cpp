// Cost of the game's idle frames on the home screen, headless, against the devserver on loopback:
// start-up to the home screen in real seconds against the floor of its fixed waits (the same
// start-up on the test clock with every answer instant), then frames measured four ways: as
// built, with the terminal front end drawing as in `velmora play`, with ten times the waiting
// routines, and with ten times the objects. Run under callgrind (--collect-atstart=no) each
// measured phase is one dump of instructions; scripts/bench divides.
#include <valgrind/callgrind.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "app/AppHost.h"
#include "bench/ReturningPlayer.h"
#include "app/Scenes.h"
#include "app/TerminalFrontEnd.h"
#include "core/AppStartController.h"
#include "devserver/DevServer.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "platform/AppSettings.h"
#include "platform/CloudWorker.h"
#include "platform/WebRequest.h"

namespace {

namespace fs = std::filesystem;

class Idle : public engine::Component {};

// Real time from the launch of the measured app, as a freshly started process counts it: the
// devserver's start-up in this process is not the app's.
class LaunchClock final : public engine::Clock {
 public:
  int64_t RealMicros() const override { return system_.RealMicros() - origin_; }
  int64_t WallUnixMicros() const override { return system_.WallUnixMicros(); }

 private:
  engine::SystemClock system_;
  int64_t origin_ = system_.RealMicros();
};

bool drawFrontEnd = false;

engine::Routine WaitLong() { co_await engine::WaitForSeconds{100000}; }

// Sends a GET and notes, in real microseconds, when it went out and when the routine resumed.
struct Exchange {
  int64_t sent = 0;
  int64_t handled = 0;
};
engine::Routine Fetch(std::string url, std::shared_ptr<Exchange> exchange) {
  auto request = platform::WebRequest::Get(std::move(url));
  exchange->sent = engine::Time::RealMicros();
  co_await request->Send();
  exchange->handled = engine::Time::RealMicros();
}

struct Census {
  size_t objects = 0;
  size_t inactive = 0;
  size_t components = 0;
  size_t routines = 0;
};

void Count(const engine::GameObject& o, Census& c) {
  ++c.objects;
  if (!o.ActiveInHierarchy()) ++c.inactive;
  c.components += o.Components().size();
  for (const auto& component : o.Components()) c.routines += component->RunningRoutineCount();
  for (size_t i = 0; i < o.ChildCount(); ++i) Count(*o.Child(i), c);
}

Census Take(const engine::Scene& scene) {
  Census c;
  for (size_t i = 0; i < scene.RootCount(); ++i) Count(*scene.Root(i), c);
  return c;
}

// One frame as the app runs it, then the rest of the frame waiting on the sockets.
void Frame(engine::Engine& engine) {
  const int64_t start = engine.GetClock().RealMicros();
  engine.RunFrame();
  const int fps = engine::Time::TargetFrameRate() > 0 ? engine::Time::TargetFrameRate() : 60;
  const int64_t spent = engine.GetClock().RealMicros() - start;
  if (spent < 1000000 / fps) platform::WebRequest::WaitForActivity(1000000 / fps - spent);
}

void Measure(engine::Engine& engine, const char* phase, int frames) {
  for (int i = 0; i < frames; ++i) {
    CALLGRIND_TOGGLE_COLLECT;
    engine.RunFrame();
    CALLGRIND_TOGGLE_COLLECT;
    platform::WebRequest::WaitForActivity(1000000 / 60);
  }
  CALLGRIND_DUMP_STATS_AT(phase);
  std::printf("phase %s frames %d\n", phase, frames);
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::atoi(argv[1]) : 100;
  char pattern[] = "/tmp/velmora-bench-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const fs::path root = pattern;
  engine::Log::SetConsoleEnabled(false);

  devserver::DevServer::Options options;
  options.DataDir = root / "devserver";
  options.SharedDataDir = VELMORA_DATA_DIR;
  devserver::DevServer server(options);
  if (!server.Bind(0)) {
    std::fprintf(stderr, "devserver: %s\n", server.LastError().c_str());
    return 1;
  }
  std::thread serving([&server] { server.Listen(); });
  while (!server.IsRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const std::string base = "http://127.0.0.1:" + std::to_string(server.Port());

  // A returning player, so start-up ends on the home screen without the legal screens. Each
  // run has a data folder of its own and its settings anew (an engine's end resets them).
  const auto configure = [&](const fs::path& data) {
    bench::ConfigureReturningPlayer(base, data);
  };
  platform::WebRequest::GlobalInit();
  app::RegisterScenes();
  // VELMORA_BENCH_TRACE=1: every log line on standard error with the game and real time, to see
  // where start-up spends its time.
  if (std::getenv("VELMORA_BENCH_TRACE")) {
    engine::Log::SetSink([](const engine::LogLine& l) {
      std::fprintf(stderr, "%8.3f %8.3f %s\n", engine::Time::GameTime(), engine::Time::RealtimeSinceStartup(),
                   l.text.c_str());
    });
  }
  app::StartFrontEnd(false);
  engine::Engine::AddFrameHook("bench-front-end", [] {
    if (drawFrontEnd && engine::Engine::Current()) app::DrawFrontEnd(*engine::Engine::Current());
  });

  configure(root / "game");
  int status = 0;
  {
    engine::Engine engine(std::make_shared<LaunchClock>());
    bool finished = false;
    const engine::Subscription startFinished =
        com::ondrel::Velmora::AppStartController::OnAppStartFinished.Subscribe([&] { finished = true; });
    const auto launch = std::chrono::steady_clock::now();
    engine.LoadScene(app::kBootScene);
    while (!finished && std::chrono::steady_clock::now() - launch < std::chrono::seconds(120)) Frame(engine);
    const double startup = std::chrono::duration<double>(std::chrono::steady_clock::now() - launch).count();
    if (!finished) {
      std::fprintf(stderr, "start-up did not finish\n");
      status = 1;
    } else {
      std::printf("startup_seconds %.3f\n", startup);
      // Let the home screen settle: banners, tweens and the first answers.
      const auto settle = std::chrono::steady_clock::now();
      while (std::chrono::steady_clock::now() - settle < std::chrono::seconds(3)) Frame(engine);
      engine::Scene& scene = *engine.ActiveScene();
      const Census census = Take(scene);
      std::printf("objects %zu inactive %zu components %zu routines %zu\n", census.objects,
                  census.inactive, census.components, census.routines);
      Measure(engine, "idle", frames);

      // The same frames with the terminal front end drawing, as in `velmora play` (line mode):
      // the first drawing walks the tree, the measured ones find nothing changed.
      drawFrontEnd = true;
      Frame(engine);
      Frame(engine);
      Measure(engine, "play", frames);
      drawFrontEnd = false;

      // Ten times the waiting routines.
      auto& holder = scene.CreateGameObject("BenchRoutines").AddComponent<Idle>();
      for (size_t i = 0; i < 9 * std::max<size_t>(census.routines, 1); ++i) holder.StartCoroutine(WaitLong());
      Measure(engine, "routines10", frames);
      holder.StopAllCoroutines();

      // Ten times the objects, as many of them inactive as on the home screen.
      engine::GameObject& hidden = scene.CreateGameObject("BenchHidden");
      hidden.SetActive(false);
      engine::GameObject& shown = scene.CreateGameObject("BenchShown");
      const size_t extra = 9 * census.objects;
      const size_t inactiveShare = census.objects ? extra * census.inactive / census.objects : 0;
      const size_t perObject = census.objects ? std::max<size_t>(1, census.components / census.objects) : 1;
      for (size_t i = 0; i < extra; ++i) {
        engine::GameObject& o = (i < inactiveShare ? hidden : shown).CreateChild("o" + std::to_string(i));
        for (size_t k = 0; k < perObject; ++k) o.AddComponent<Idle>();
      }
      Frame(engine);
      Measure(engine, "objects10", frames);

      // A loopback answer against the frame loop: the median from sending to the routine resuming.
      std::vector<int64_t> latencies;
      for (int i = 0; i < 21; ++i) {
        auto exchange = std::make_shared<Exchange>();
        holder.StartCoroutine(Fetch(base + "/time", exchange));
        while (exchange->handled == 0) Frame(engine);
        latencies.push_back(exchange->handled - exchange->sent);
      }
      std::sort(latencies.begin(), latencies.end());
      std::printf("answer_ms %.2f\n", static_cast<double>(latencies[latencies.size() / 2]) / 1000.0);
    }
    engine.Quit();
  }
  // The floor: the same start-up on the test clock, every answer and every piece of cloud work
  // landing before the next frame, so only the fixed waits (and whole frames) take time. Run
  // last: the real run's boot wait counts from the process start.
  {
    configure(root / "floor");
    engine::Engine engine(std::make_shared<engine::TestClock>());
    bool finished = false;
    const engine::Subscription startFinished =
        com::ondrel::Velmora::AppStartController::OnAppStartFinished.Subscribe([&] { finished = true; });
    engine.LoadScene(app::kBootScene);
    const auto launch = std::chrono::steady_clock::now();
    while (!finished && engine::Time::RealtimeSinceStartup() < 120 &&
           std::chrono::steady_clock::now() - launch < std::chrono::seconds(120)) {
      platform::CloudWorker::WaitForIdle();
      const auto waitFrom = std::chrono::steady_clock::now();
      while (platform::WebRequest::ActiveCount() > 0 &&
             std::chrono::steady_clock::now() - waitFrom < std::chrono::seconds(5)) {
        platform::WebRequest::PollAll();
        platform::WebRequest::WaitForActivity(1000);
      }
      engine.StepFrames(1);
    }
    if (finished) std::printf("startup_floor_seconds %.3f\n", engine::Time::RealtimeSinceStartup());
    else std::fprintf(stderr, "start-up on the test clock did not finish\n");
    engine.Quit();
  }

  server.Stop();
  serving.join();
  std::error_code ec;
  fs::remove_all(root, ec);
  return status;
}
