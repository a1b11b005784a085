// The terminal front end's cost per frame on a scene shaped like the home screen: ~2,000 objects,
// most of them on hidden screens, a few dozen texts and buttons shown. An idle frame (nothing
// shown changed) only checks the change count and the watched values; a frame after a change
// walks the drawn part of the tree. For instruction counts run one of them under callgrind:
//   valgrind --tool=callgrind build/default/bench/FrontEndBench --benchmark_filter=Idle
// or the game itself, counting only the front end's frame hook:
//   valgrind --tool=callgrind --toggle-collect='app::DrawFrontEnd*' build/default/app/velmora play ...
// Goal: an idle frame of the front end well under 30,000 instructions (about 4,000 measured on the
// home screen), and the same whatever the number of hidden objects.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/FrontEndView.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"
#include "ui/UIScreen.h"

namespace {

using engine::UiBuilder;

struct HomeLikeScene {
  std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>(std::make_shared<engine::TestClock>());
  engine::Scene* scene = &engine->CreateScene("Bench");
  engine::Text* counter = nullptr;

  explicit HomeLikeScene(int hiddenScreens) {
    engine::GameObject& canvas = scene->CreateGameObject("Canvas");
    for (int s = 0; s <= hiddenScreens; ++s) {
      auto& screenObject = UiBuilder::Panel(canvas, "Screen" + std::to_string(s));
      auto& content = UiBuilder::Panel(screenObject, "Content");
      UiBuilder::AddText(content, "Title", "Screen " + std::to_string(s));
      auto& screen = screenObject.AddComponent<com::ondrel::Velmora::UI::UIScreen>();
      screen.content = &content;
      for (int row = 0; row < 12; ++row) {
        auto& panel = UiBuilder::Panel(content, "Row" + std::to_string(row));
        UiBuilder::AddText(panel, "Text", "A line of text " + std::to_string(row));
        UiBuilder::AddButton(panel, "Button", "Button " + std::to_string(row));
        for (int hidden = 0; hidden < 8; ++hidden) UiBuilder::Panel(panel, "Hidden" + std::to_string(hidden)).SetActive(false);
      }
      if (s > 0) content.SetActive(false);
    }
    counter = &UiBuilder::AddText(*canvas.Find("Screen0/Content"), "Counter", "0");
    engine->StepFrames(1);
  }
};

void BM_FrontEndIdleFrame(benchmark::State& state) {
  HomeLikeScene home(static_cast<int>(state.range(0)));
  app::FrontEndModel model;
  model.Build(*home.scene);
  for (auto _ : state) {
    const bool changed = model.MayHaveChanged();
    benchmark::DoNotOptimize(changed);
    if (changed) model.Build(*home.scene);
  }
}
BENCHMARK(BM_FrontEndIdleFrame)->Arg(10)->Arg(100);

void BM_FrontEndFrameAfterAChange(benchmark::State& state) {
  HomeLikeScene home(static_cast<int>(state.range(0)));
  app::FrontEndModel model;
  int n = 0;
  for (auto _ : state) {
    home.counter->text = std::to_string(++n);
    if (model.MayHaveChanged()) benchmark::DoNotOptimize(model.Build(*home.scene).screen.size());
  }
}
BENCHMARK(BM_FrontEndFrameAfterAChange)->Arg(10)->Arg(100);

}  // namespace
