// Loading today's played-question list from the save at 3,000 and 30,000 ids (every id twice, all
// of the same width, so the saved text grows with the count alone); scripts/bench divides the
// two, and the goal is linear: at most ten times the cost.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/PlayerPrefs.h"
#include "quiz/QuizCategoryController.h"

namespace {

using com::ondrel::Velmora::QuizCategory::QuizCategoryController;

std::string SavedList(int ids) {
  std::string list;
  for (int i = 0; i < ids; ++i) list += (i ? "," : "") + std::to_string(100000 + i % (ids / 2));
  return R"({"LastPlayedCategoryQuestions":[{"categoryId":"history","questionIds":[)" + list +
         R"(]}],"CategoryQuestionsStateDateUtcUnixstamp":1778371200})";
}

void BM_LoadPlayedQuestions(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  auto engine = std::make_unique<engine::Engine>(std::make_shared<engine::TestClock>());
  auto& controller = engine->CreateScene("Bench")
                         .CreateGameObject("Catalogue")
                         .AddComponent<QuizCategoryController>();
  platform::PlayerPrefs::SetString("LastPlayedCategoryQuestionsSave",
                                   SavedList(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    controller.LoadCategoryPlayedQuestions();
    benchmark::DoNotOptimize(controller.LastPlayedQuestions.data());
  }
  if (controller.GetNumberOfCategoryQuestionsPlayed("history") != state.range(0) / 2)
    state.SkipWithError("duplicates were kept");
}
BENCHMARK(BM_LoadPlayedQuestions)->Arg(3000)->Arg(30000)->Unit(benchmark::kMicrosecond);

}  // namespace
