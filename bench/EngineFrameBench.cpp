// Cost of an idle frame of a scene shaped like the home screen (most objects below inactive
// parents, a few components with an update, routines waiting on time), and how it grows with
// ten times the objects and ten times the waiting routines.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace {

class Widget : public engine::Component {};

class Ticking : public engine::Component {
 public:
  int ticks = 0;

 protected:
  void Update() override { ++ticks; }
};

engine::Routine WaitLong() { co_await engine::WaitForSeconds{100000}; }

// objects: how many objects; routines: how many waiting routines.
void BM_IdleFrame(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  engine::Engine engine(std::make_shared<engine::TestClock>());
  engine::Scene& scene = engine.CreateScene("Bench");
  const auto objects = static_cast<int>(state.range(0));
  const auto routines = static_cast<int>(state.range(1));
  engine::GameObject& hidden = scene.CreateGameObject("hidden");
  engine::GameObject& shown = scene.CreateGameObject("shown");
  for (int i = 0; i < objects; ++i) {
    // About one in six objects shown; one in fifty with an update.
    engine::GameObject& o = (i % 6 == 0 ? shown : hidden).CreateChild("o" + std::to_string(i));
    o.AddComponent<Widget>();
    if (i % 50 == 0) o.AddComponent<Ticking>();
  }
  hidden.SetActive(false);
  auto& holder = shown.AddComponent<Widget>();
  for (int i = 0; i < routines; ++i) holder.StartCoroutine(WaitLong());
  engine.StepFrames(2);
  for (auto _ : state) engine.StepFrames(1);
  state.counters["objects"] = objects;
  state.counters["routines"] = routines;
}
BENCHMARK(BM_IdleFrame)->Args({2000, 3})->Args({20000, 3})->Args({2000, 30})->Args({20000, 30});

}  // namespace
