/*
 * Works out the weekly window of a sale and whether it is running now. The window is computed in
 * local time from the Monday of the sale's week, cached, and converted to UTC for comparison with
 * the server clock. The public getters go through UpdateWindow, so callers need no order of calls.
 * The name tables at the top let tuning data name weekdays, week types and sale types.
 */
#include "economy/Sale.h"

#include <array>

#include "core/Helpers.h"
#include "core/TimeController.h"
#include "platform/TimeZone.h"

namespace {

// The position in the table becomes the enum value, so each table must follow its enum's order. On
// no match, out is left unchanged.
template <typename E, size_t N>
bool MatchName(const std::array<std::string_view, N>& names, std::string_view name, E& out) {
  for (size_t i = 0; i < N; ++i) {
    if (names[i] == name) {
      out = static_cast<E>(i);
      return true;
    }
  }
  return false;
}

}  // namespace

namespace platform {

bool ParseJsonEnumName(std::string_view name, DayOfWeek& out) {
  static constexpr std::array<std::string_view, 7> kNames = {
      "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  return MatchName(kNames, name, out);
}

}  // namespace platform

namespace com::ondrel::Velmora {

bool ParseJsonEnumName(std::string_view name, SaleWeekType& out) {
  static constexpr std::array<std::string_view, 3> kNames = {"OddWeeks", "EvenWeeks", "EveryWeek"};
  return MatchName(kNames, name, out);
}

bool ParseJsonEnumName(std::string_view name, Sale::Type& out) {
  static constexpr std::array<std::string_view, 4> kNames = {"Robo", "Category", "Payouts", "None"};
  return MatchName(kNames, name, out);
}

int Sale::GetWeekDayNumber(platform::DayOfWeek day) {
  // Counts days from Monday: Sunday, 0 in the enum, becomes 6, and Monday, 1, becomes 0.
  return (static_cast<int>(day) + 6) % 7;
}

platform::DateTime Sale::GetSaleWeekDateTime() const {
  const platform::DateTime now = TimeController::CurrentServerUTCTime();
  // On a Sunday this goes back 6 days, so Sunday still belongs to the week that began the Monday
  // before.
  platform::DateTime monday = now.Date().AddDays(-GetWeekDayNumber(now.DayOfWeek()));
  const int week = Scripts::Helpers::GetCalendarWeek(now);
  const bool even = week % 2 == 0;
  // An odd-week sale asked for in week 12 moves to the Monday of week 13, so its window lies
  // ahead. EveryWeek is never moved.
  if ((SaleWeekType == SaleWeekType::OddWeeks && even) ||
      (SaleWeekType == SaleWeekType::EvenWeeks && !even))
    monday = monday.AddDays(7);
  return monday;
}

void Sale::UpdateWindow() {
  const platform::DateTime now = TimeController::CurrentServerUTCTime();
  if (windowCached_) {
    const bool serverTimeArrived = !cachedWithServerTime_ && TimeController::ServerTimeIsAvailable;
    const platform::DateTime endUtc =
        cachedEndLocal_ - platform::TimeZone::UtcOffset(now);
    // The cached window holds until it ends, unless server time has become available since it was
    // computed. After the end each call computes it again, which gives the same past window until
    // a new week begins.
    if (!serverTimeArrived && now < endUtc) return;
  }
  const platform::DateTime monday = GetSaleWeekDateTime();
  auto at = [&monday](platform::DayOfWeek day, int hour) {
    return platform::DateTime(monday.Year(), monday.Month(), monday.Day(), 0, 0, 0,
                              platform::DateTimeKind::Local)
        .AddHours(hour)
        .AddDays(GetWeekDayNumber(day));
  };
  cachedStartLocal_ = at(StartDay, StartHourLocal);
  cachedEndLocal_ = at(EndDay, EndHourLocal);
  // A window worked out from the unset clock lies in the first week of year 1, so it has ended
  // by the time the clock is set and is worked out again then.
  windowCached_ = true;
  cachedWithServerTime_ = TimeController::ServerTimeIsAvailable;
}

platform::DateTime Sale::GetSaleStartLocalTime() {
  UpdateWindow();
  return cachedStartLocal_;
}

platform::DateTime Sale::GetSaleEndLocalTime() {
  UpdateWindow();
  return cachedEndLocal_;
}

platform::DateTime Sale::GetSaleStartUtcTime() {
  return GetSaleStartLocalTime() - TimeController::GetUtcLocalTimeOffset();
}

platform::DateTime Sale::GetSaleEndUtcTime() {
  // Uses the same offset as UpdateWindow, so both agree on when the sale ends. At two hours ahead
  // of UTC, 22:00 local is 20:00 UTC.
  return GetSaleEndLocalTime() -
         platform::TimeZone::UtcOffset(TimeController::CurrentServerUTCTime());
}

platform::TimeSpan Sale::GetTimeLeftInSale() {
  const platform::TimeSpan left = GetSaleEndUtcTime() - TimeController::CurrentServerUTCTime();
  // After the end this gives the null time span, not a negative one.
  return left.Ticks() > 0 ? left : TimeController::NullTimeSpan;
}

bool Sale::IsSaleActive() {
  const platform::DateTime now = TimeController::CurrentServerUTCTime();
  // The start instant belongs to the sale and the end instant does not, matching UpdateWindow,
  // which renews the window from the end on.
  return now >= GetSaleStartUtcTime() && now < GetSaleEndUtcTime();
}

}  // namespace com::ondrel::Velmora
