// Cost of applying a tuning file: mapping the tuning record from its JSON text, with keys in
// declared order and reversed, and writing the record back.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/Balancing.h"
#include "platform/Json.h"
#include "platform/JsonRecord.h"

namespace {

using platform::Json;
using platform::JsonValue;

using Tuning = com::ondrel::Velmora::BalancingValues;

// A full tuning file: every field of the real record with its built-in value, in declared order.
std::string TuningText() { return Json::Dump(platform::ToJson(Tuning{})); }

std::string ReversedTuningText() {
  JsonValue forward = Json::ParseObject(TuningText());
  JsonValue reversed = JsonValue::object();
  std::vector<std::string> keys;
  for (auto it = forward.begin(); it != forward.end(); ++it) keys.push_back(it.key());
  for (auto it = keys.rbegin(); it != keys.rend(); ++it) reversed[*it] = forward[*it];
  return Json::Dump(reversed);
}

void BM_ParseTuningText(benchmark::State& state) {
  const std::string text = TuningText();
  for (auto _ : state) benchmark::DoNotOptimize(Json::ParseObject(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseTuningText);

void BM_MapTuningFromText(benchmark::State& state) {
  const std::string text = TuningText();
  for (auto _ : state) {
    Tuning t;
    auto result = platform::FromJsonText(text, t);
    benchmark::DoNotOptimize(result);
    benchmark::DoNotOptimize(t);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_MapTuningFromText);

void BM_MapTuningFromReversedText(benchmark::State& state) {
  const std::string text = ReversedTuningText();
  for (auto _ : state) {
    Tuning t;
    auto result = platform::FromJsonText(text, t);
    benchmark::DoNotOptimize(result);
    benchmark::DoNotOptimize(t);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_MapTuningFromReversedText);

void BM_WriteTuning(benchmark::State& state) {
  Tuning t;
  platform::FromJsonText(TuningText(), t);
  for (auto _ : state) benchmark::DoNotOptimize(Json::Dump(platform::ToJson(t)));
}
BENCHMARK(BM_WriteTuning);

}  // namespace
