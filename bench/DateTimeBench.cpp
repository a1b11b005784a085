// Costs of the date work done on every clock tick: reading a date's parts, the calendar week,
// and a culture's long date text.
#include <benchmark/benchmark.h>

#include "platform/Culture.h"
#include "platform/DateTime.h"

namespace {

using platform::Culture;
using platform::DateTime;

// The date moves on by one second per pass, so successive passes mostly share a day: from 10:00
// the first midnight comes after 50,400 of them.
void BM_DateParts(benchmark::State& state) {
  DateTime date(2026, 3, 2, 10, 0, 0);
  for (auto _ : state) {
    int year = 0;
    int month = 0;
    int day = 0;
    date.GetDate(year, month, day);
    benchmark::DoNotOptimize(year + month + day + static_cast<int>(date.DayOfWeek()) + date.Hour());
    date = date.AddSeconds(1);
  }
}
BENCHMARK(BM_DateParts);

// Asks for each part by a call of its own, where BM_DateParts gets three from one GetDate;
// stepping by a day means no two passes share a date.
void BM_DatePartsOneByOne(benchmark::State& state) {
  DateTime date(2026, 3, 2, 10, 0, 0);
  for (auto _ : state) {
    benchmark::DoNotOptimize(date.Year() + date.Month() + date.Day() + date.DayOfYear());
    date = date.AddDays(1);
  }
}
BENCHMARK(BM_DatePartsOneByOne);

void BM_CalendarWeek(benchmark::State& state) {
  // 1 January 2026 is a Thursday, so its Monday-based week has four days in the new year and
  // counts as week 1.
  DateTime date(2026, 1, 1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(Culture::WeekOfYear(date, platform::CalendarWeekRule::FirstFourDayWeek,
                                                 platform::DayOfWeek::Monday));
    date = date.AddDays(1);
  }
}
BENCHMARK(BM_CalendarWeek);

void BM_LongDate(benchmark::State& state, const char* name) {
  // Looked up before the loop, so the lookup is not timed; a name that yields no culture measures
  // the invariant one instead.
  const Culture culture = Culture::Get(name).value_or(Culture::Invariant());
  DateTime date(2026, 3, 2, 10, 0, 0);
  for (auto _ : state) {
    benchmark::DoNotOptimize(culture.LongDate(date));
    date = date.AddDays(1);
  }
}
BENCHMARK_CAPTURE(BM_LongDate, en_US, "en-US");
BENCHMARK_CAPTURE(BM_LongDate, de_DE, "de-DE");

void BM_WholeNumber(benchmark::State& state) {
  const Culture culture = Culture::Get("de-DE").value_or(Culture::Invariant());
  // Stays at seven digits for the first 8,765,433 passes.
  int64_t value = 1234567;
  for (auto _ : state) benchmark::DoNotOptimize(culture.FormatWholeNumber(value++));
}
BENCHMARK(BM_WholeNumber);

}  // namespace
