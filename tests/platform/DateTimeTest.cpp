/*
 * Checks the tick arithmetic of TimeSpan and DateTime: splitting into fields, rounding of
 * fractions, text forms and behaviour at the ends of the range. Both types count ticks of 100
 * nanoseconds, TimeSpan as a signed length and DateTime from the start of year 1. Out-of-range
 * results are expected to stop at the nearest limit instead of wrapping or throwing. Most tests
 * work on plain values, but the last one needs a live engine, whose test clock supplies the
 * current time.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/Engine.h"
#include "engine/Statics.h"
#include "platform/DateTime.h"
#include "platform/TimeSpan.h"

namespace {

using platform::DateTime;
using platform::DateTimeKind;
using platform::DayOfWeek;
using platform::TimeSpan;

// ---- TimeSpan ----

struct SpanCase {
  // Becomes the suffix of the gtest test name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  TimeSpan span;
  int days, hours, minutes, seconds, milliseconds;
};

class TimeSpanComponents : public ::testing::TestWithParam<SpanCase> {};

// Each part carries the sign of the span. -9,999,999 ticks is a hair short of minus one second and
// must give 0 seconds and -999 milliseconds; rounding down would give -1 second.
TEST_P(TimeSpanComponents, ComponentsTruncateTowardZero) {
  const SpanCase& c = GetParam();
  EXPECT_EQ(c.span.Days(), c.days);
  EXPECT_EQ(c.span.Hours(), c.hours);
  EXPECT_EQ(c.span.Minutes(), c.minutes);
  EXPECT_EQ(c.span.Seconds(), c.seconds);
  EXPECT_EQ(c.span.Milliseconds(), c.milliseconds);
}

// The constructor's meaning depends on the number of arguments: one is ticks, three are hours,
// minutes and seconds, five run from days to milliseconds. Parts that are too large carry upward:
// 25 h 61 min 61 s is 1 day, 2 h, 2 min and 1 s.
INSTANTIATE_TEST_SUITE_P(
    Spans, TimeSpanComponents,
    ::testing::Values(
        SpanCase{"Zero", TimeSpan::Zero, 0, 0, 0, 0, 0},
        SpanCase{"Positive", TimeSpan(1, 2, 3, 4, 5), 1, 2, 3, 4, 5},
        SpanCase{"Negative", TimeSpan(-1, -2, -3, -4, -5), -1, -2, -3, -4, -5},
        SpanCase{"NegativeFromSeconds", TimeSpan::FromSeconds(-90061.5), -1, -1, -1, -1, -500},
        SpanCase{"JustUnderOneSecondNegative", TimeSpan(-9'999'999), 0, 0, 0, 0, -999},
        SpanCase{"HundredDays", TimeSpan::FromDays(100), 100, 0, 0, 0, 0},
        SpanCase{"HoursWrapIntoDays", TimeSpan(25, 61, 61), 1, 2, 2, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TimeSpan, TotalsAreFractional) {
  // Totals express the whole span in one unit, unlike the parts: 36 hours is 1.5 total days, but
  // its Days() part would be 1.
  const TimeSpan span = TimeSpan::FromHours(36);
  EXPECT_DOUBLE_EQ(span.TotalDays(), 1.5);
  EXPECT_DOUBLE_EQ(span.TotalHours(), 36.0);
  EXPECT_DOUBLE_EQ(span.TotalMinutes(), 2160.0);
  EXPECT_DOUBLE_EQ(span.TotalSeconds(), 129600.0);
  EXPECT_DOUBLE_EQ(TimeSpan::FromMinutes(-90).TotalHours(), -1.5);
  EXPECT_DOUBLE_EQ(TimeSpan::FromMilliseconds(1.5).TotalMilliseconds(), 2.0);  // whole milliseconds
}

TEST(TimeSpan, FromDoubleRoundsToWholeMillisecondsAndNeverOverflows) {
  EXPECT_EQ(TimeSpan::FromSeconds(1.0004).Ticks(), 1000 * TimeSpan::TicksPerMillisecond);
  // 1000.5 ms is a tie and goes away from zero, to 1001 here and to -1001 for the negative input.
  EXPECT_EQ(TimeSpan::FromSeconds(1.0005).Ticks(), 1001 * TimeSpan::TicksPerMillisecond);
  EXPECT_EQ(TimeSpan::FromSeconds(-1.0005).Ticks(), -1001 * TimeSpan::TicksPerMillisecond);
  EXPECT_EQ(TimeSpan::FromDays(0.5), TimeSpan(12, 0, 0));
  // NaN compares false with any limit, so a range check alone would not catch it; the expected
  // result is zero.
  EXPECT_EQ(TimeSpan::FromDays(std::numeric_limits<double>::quiet_NaN()), TimeSpan::Zero);
  EXPECT_EQ(TimeSpan::FromDays(1e300), TimeSpan::MaxValue);
  EXPECT_EQ(TimeSpan::FromDays(-1e300), TimeSpan::MinValue);
  // Takes integers rather than a double: INT32_MAX days is far beyond the limit of about 10.7
  // million days, so the sum must saturate before it overflows 64 bits.
  EXPECT_EQ(TimeSpan(INT32_MAX, INT32_MAX, 0, 0, 0), TimeSpan::MaxValue);
}

TEST(TimeSpan, ArithmeticSaturatesAndDurationIsAbsolute) {
  EXPECT_EQ(TimeSpan(1, 0, 0) + TimeSpan(0, 30, 0), TimeSpan::FromMinutes(90));
  EXPECT_EQ(TimeSpan(1, 0, 0) - TimeSpan(2, 0, 0), TimeSpan(-1, 0, 0));
  EXPECT_EQ(-TimeSpan(0, 0, 5), TimeSpan(0, 0, -5));
  EXPECT_EQ(TimeSpan(0, 0, -5).Duration(), TimeSpan(0, 0, 5));
  EXPECT_EQ(TimeSpan::MaxValue + TimeSpan(1), TimeSpan::MaxValue);
  EXPECT_EQ(TimeSpan::MinValue - TimeSpan(1), TimeSpan::MinValue);
  // MinValue has no positive counterpart, so both negation and Duration() stop at MaxValue, one
  // tick short of the true magnitude.
  EXPECT_EQ(-TimeSpan::MinValue, TimeSpan::MaxValue);
  EXPECT_EQ(TimeSpan::MinValue.Duration(), TimeSpan::MaxValue);
  EXPECT_LT(TimeSpan(-1), TimeSpan::Zero);
}

TEST(TimeSpan, ToStringUsesTheConstantForm) {
  EXPECT_EQ(TimeSpan::Zero.ToString(), "00:00:00");
  // The fraction has seven digits, one per power of ten down to a tick: 5 ms is 50,000 ticks,
  // hence ".0050000". Days and fraction are left out when they are zero, as in the other rows.
  EXPECT_EQ(TimeSpan(1, 2, 3, 4, 5).ToString(), "1.02:03:04.0050000");
  EXPECT_EQ(TimeSpan(0, 0, -1).ToString(), "-00:00:01");
  EXPECT_EQ(TimeSpan::MinValue.ToString(), "-10675199.02:48:05.4775808");
}

// ---- DateTime ----

struct DateCase {
  // Fields to build a date from, followed by the weekday and the day of the year, counted from 1,
  // that must come out.
  int year, month, day, hour, minute, second, millisecond;
  DayOfWeek dayOfWeek;
  int dayOfYear;
};

class DateTimeParts : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateTimeParts, FieldsRoundTripThroughTicks) {
  const DateCase& c = GetParam();
  const DateTime date(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond);
  // Rebuilt from the bare tick count, so the fields below have to be computed from ticks and
  // cannot be echoes of the constructor's arguments.
  const DateTime again = DateTime::FromTicks(date.Ticks());
  EXPECT_EQ(again.Year(), c.year);
  EXPECT_EQ(again.Month(), c.month);
  EXPECT_EQ(again.Day(), c.day);
  EXPECT_EQ(again.Hour(), c.hour);
  EXPECT_EQ(again.Minute(), c.minute);
  EXPECT_EQ(again.Second(), c.second);
  EXPECT_EQ(again.Millisecond(), c.millisecond);
  EXPECT_EQ(again.DayOfWeek(), c.dayOfWeek);
  EXPECT_EQ(again.DayOfYear(), c.dayOfYear);
  EXPECT_EQ(again.Date(), DateTime(c.year, c.month, c.day));
  EXPECT_EQ(again.TimeOfDay(), TimeSpan(0, c.hour, c.minute, c.second, c.millisecond));
}

// The rows sit on calendar edges. 1900 is no leap year, so 1 March is day 31 + 28 + 1 = 60, the
// number that 29 February has in 2000 and 2024. Day 277 for 4 October 1582 is 273 + 4.
INSTANTIATE_TEST_SUITE_P(
    Dates, DateTimeParts,
    ::testing::Values(DateCase{1, 1, 1, 0, 0, 0, 0, DayOfWeek::Monday, 1},
                      DateCase{1582, 10, 4, 12, 0, 0, 0, DayOfWeek::Monday, 277},
                      DateCase{1900, 3, 1, 0, 0, 0, 0, DayOfWeek::Thursday, 60},
                      DateCase{1969, 12, 31, 23, 59, 59, 999, DayOfWeek::Wednesday, 365},
                      DateCase{1970, 1, 1, 0, 0, 0, 0, DayOfWeek::Thursday, 1},
                      DateCase{2000, 2, 29, 6, 7, 8, 9, DayOfWeek::Tuesday, 60},
                      DateCase{2000, 12, 31, 0, 0, 0, 0, DayOfWeek::Sunday, 366},
                      DateCase{2024, 2, 29, 23, 0, 0, 0, DayOfWeek::Thursday, 60},
                      DateCase{2026, 3, 2, 10, 0, 0, 0, DayOfWeek::Monday, 61},
                      DateCase{2026, 3, 7, 18, 30, 15, 250, DayOfWeek::Saturday, 66},
                      DateCase{9999, 12, 31, 23, 59, 59, 999, DayOfWeek::Friday, 365}));

TEST(DateTime, KnownTickCounts) {
  EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621'355'968'000'000'000);
  EXPECT_EQ(DateTime::UnixEpoch.Ticks(), DateTime::UnixEpochTicks);
  EXPECT_EQ(DateTime::UnixEpoch.Kind(), DateTimeKind::Utc);
  EXPECT_EQ(DateTime(2026, 3, 2, 10, 0, 0).Ticks(),
            DateTime::UnixEpochTicks + 1772445600LL * TimeSpan::TicksPerSecond);
  EXPECT_EQ(DateTime::MaxValue.Ticks(), 3'155'378'975'999'999'999);
  // MaxValue is the last tick of year 9999, which lies 9,999 ticks past the last whole
  // millisecond; adding 1 - 10,000 steps back onto it.
  EXPECT_EQ(DateTime::MaxValue.AddTicks(1 - TimeSpan::TicksPerMillisecond),
            DateTime(9999, 12, 31, 23, 59, 59, 999));
}

TEST(DateTime, DefaultIsTheUnsetDate) {
  const DateTime unset;
  EXPECT_EQ(unset.Ticks(), 0);
  EXPECT_EQ(unset.Kind(), DateTimeKind::Unspecified);
  EXPECT_EQ(unset, DateTime::MinValue);
  EXPECT_EQ(unset.ToString(), "0001-01-01 00:00:00");
}

TEST(DateTime, LeapYearsAndMonthLengths) {
  // Century years are leap years only when divisible by 400, which separates 1900 and 2100 from
  // 2000 and 2400.
  struct {
    int year;
    bool leap;
  } const cases[] = {{1900, false}, {2000, true},  {2023, false},
                     {2024, true},  {2100, false}, {2400, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(DateTime::IsLeapYear(c.year), c.leap) << c.year;
    EXPECT_EQ(DateTime::DaysInMonth(c.year, 2), c.leap ? 29 : 28) << c.year;
  }
  EXPECT_EQ(DateTime::DaysInMonth(2023, 4), 30);
  EXPECT_EQ(DateTime::DaysInMonth(2023, 12), 31);
  // A month outside 1 to 12 yields 0 days rather than an error, so callers must not take the
  // result for a valid day.
  EXPECT_EQ(DateTime::DaysInMonth(2023, 0), 0);
  EXPECT_EQ(DateTime::DaysInMonth(2023, 13), 0);
}

TEST(DateTime, AddMonthsClampsTheDayAndKeepsTimeAndKind) {
  // The month moves first, then the day is cut to the new month's length: 31 May 2026 plus 25
  // months lands in June 2028 and becomes the 30th. The cut is not undone by going back, since 29
  // February less one month is 29 January. 120,000 months is 10,000 years, past either end.
  struct {
    DateTime from;
    int months;
    DateTime expected;
  } const cases[] = {
      {DateTime(2024, 1, 31, 8, 15, 0), 1, DateTime(2024, 2, 29, 8, 15, 0)},
      {DateTime(2023, 1, 31), 1, DateTime(2023, 2, 28)},
      {DateTime(2024, 3, 31), -1, DateTime(2024, 2, 29)},
      {DateTime(2025, 12, 15), 1, DateTime(2026, 1, 15)},
      {DateTime(2026, 1, 15), -1, DateTime(2025, 12, 15)},
      {DateTime(2026, 1, 15), -13, DateTime(2024, 12, 15)},
      {DateTime(2026, 1, 15), -12, DateTime(2025, 1, 15)},
      {DateTime(2026, 5, 31), 25, DateTime(2028, 6, 30)},
      {DateTime(2026, 1, 1), 120000, DateTime::MaxValue},
      {DateTime(2026, 1, 1), -120000, DateTime::MinValue},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.from.AddMonths(c.months), c.expected) << c.from.ToString() << " + " << c.months;
  }
  EXPECT_EQ(DateTime(2024, 1, 31, DateTimeKind::Utc).AddMonths(1).Kind(), DateTimeKind::Utc);
  EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
  EXPECT_EQ(DateTime(2024, 2, 29).AddYears(4), DateTime(2028, 2, 29));
  // Twelve times INT32_MAX does not fit in 32 bits, so the conversion from years to months must
  // not wrap to a date in range.
  EXPECT_EQ(DateTime(2024, 2, 29).AddYears(INT32_MAX), DateTime::MaxValue);
}

TEST(DateTime, AddingBeyondTheCalendarClamps) {
  EXPECT_EQ(DateTime::MaxValue.AddDays(1), DateTime::MaxValue);
  EXPECT_EQ(DateTime::MinValue.AddTicks(-1), DateTime::MinValue);
  EXPECT_EQ(DateTime::MinValue.AddSeconds(-1e300), DateTime::MinValue);
  EXPECT_EQ(DateTime::MaxValue + TimeSpan::MaxValue, DateTime::MaxValue);
  EXPECT_EQ(DateTime::MinValue - TimeSpan::MaxValue, DateTime::MinValue);
  // Subtracting the most negative span moves forward. Negating it first would overflow a plain
  // 64-bit count, so this must end at the upper limit.
  EXPECT_EQ(DateTime::MinValue - TimeSpan::MinValue, DateTime::MaxValue);
  EXPECT_EQ(DateTime::FromTicks(-5), DateTime::MinValue);
  EXPECT_EQ(DateTime::FromTicks(INT64_MAX), DateTime::MaxValue);
  EXPECT_EQ(DateTime::MaxValue.AddDays(1).Kind(), DateTimeKind::Unspecified);
}

TEST(DateTime, AddFractionsRoundToMilliseconds) {
  const DateTime start(2026, 3, 2);
  EXPECT_EQ(start.AddDays(1.5), DateTime(2026, 3, 3, 12, 0, 0));
  EXPECT_EQ(start.AddHours(-0.5), DateTime(2026, 3, 1, 23, 30, 0));
  EXPECT_EQ(start.AddMinutes(90), DateTime(2026, 3, 2, 1, 30, 0));
  // 0.4 ms rounds to nothing before it is added, so many tiny steps added one by one would never
  // move the date.
  EXPECT_EQ(start.AddSeconds(0.0004), start);
  EXPECT_EQ(start.AddMilliseconds(1.6), DateTime(2026, 3, 2, 0, 0, 0, 2));
}

TEST(DateTime, InvalidFieldsClampInTheConstructorAndFailTryCreate) {
  // The constructor clamps each field by itself and carries nothing over: month 13 becomes
  // December of the same year, and 25:61:61 becomes 23:59:59. TimeSpan does carry such values.
  EXPECT_EQ(DateTime(2023, 2, 30), DateTime(2023, 2, 28));
  EXPECT_EQ(DateTime(2023, 13, 1), DateTime(2023, 12, 1));
  EXPECT_EQ(DateTime(0, 1, 1), DateTime::MinValue);
  EXPECT_EQ(DateTime(2023, 1, 1, 25, 61, 61), DateTime(2023, 1, 1, 23, 59, 59));
  EXPECT_FALSE(DateTime::TryCreate(2023, 2, 29));
  EXPECT_FALSE(DateTime::TryCreate(2023, 1, 1, 24));
  EXPECT_FALSE(DateTime::TryCreate(10000, 1, 1));
  // Checked with ASSERT because the next statement dereferences the optional.
  ASSERT_TRUE(DateTime::TryCreate(2024, 2, 29, 0, 0, 0, 0, DateTimeKind::Utc));
  EXPECT_EQ(DateTime::TryCreate(2024, 2, 29, 0, 0, 0, 0, DateTimeKind::Utc)->Kind(),
            DateTimeKind::Utc);
}

TEST(DateTime, DifferencesAndComparisonsIgnoreTheKind) {
  EXPECT_EQ(DateTime(2026, 3, 2) - DateTime(2026, 3, 1, 12, 0, 0), TimeSpan(12, 0, 0));
  EXPECT_EQ(DateTime(2026, 3, 1) - DateTime(2026, 3, 2), TimeSpan(-1, 0, 0, 0));
  EXPECT_EQ(DateTime::MaxValue - DateTime::MinValue, TimeSpan(DateTime::MaxTicks));
  // Ticks alone decide equality. Neither side is converted to a common zone, so the same clock
  // reading in UTC and local time compares equal.
  EXPECT_EQ(DateTime(2026, 1, 1, DateTimeKind::Utc), DateTime(2026, 1, 1, DateTimeKind::Local));
  EXPECT_LT(DateTime(2026, 1, 1, DateTimeKind::Local), DateTime(2026, 1, 2, DateTimeKind::Utc));
  EXPECT_EQ(DateTime::SpecifyKind(DateTime(2026, 1, 1), DateTimeKind::Utc).Kind(),
            DateTimeKind::Utc);
}

TEST(DateTime, TextForms) {
  // The general form pads the year to four digits but not the month, day or hour, and uses the
  // twelve-hour clock, so midnight shows as 12 AM.
  struct {
    DateTime date;
    const char* iso;
    const char* general;
  } const cases[] = {
      {DateTime(2026, 3, 2, 10, 0, 0), "2026-03-02 10:00:00", "3/2/2026 10:00:00 AM"},
      {DateTime(2026, 1, 1), "2026-01-01 00:00:00", "1/1/2026 12:00:00 AM"},
      {DateTime(2026, 12, 24, 12, 5, 9), "2026-12-24 12:05:09", "12/24/2026 12:05:09 PM"},
      {DateTime(2026, 12, 24, 23, 59, 59), "2026-12-24 23:59:59", "12/24/2026 11:59:59 PM"},
      {DateTime(5, 6, 7), "0005-06-07 00:00:00", "6/7/0005 12:00:00 AM"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.date.ToString(), c.iso);
    EXPECT_EQ(c.date.ToGeneralString(), c.general);
  }
}

TEST(DateTime, UtcNowFollowsTheEngineClock) {
  // The engine has to exist before UtcNow is called, as its clock is the source. The first check
  // pins the time at which a new TestClock starts.
  engine::Engine engine(std::make_shared<engine::TestClock>());
  EXPECT_EQ(DateTime::UtcNow(), DateTime(2026, 3, 2, 10, 0, 0));
  EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
  engine.GetTestClock()->AdvanceMicros(1'500'000);
  EXPECT_EQ(DateTime::UtcNow(), DateTime(2026, 3, 2, 10, 0, 1, 500));
  engine.GetTestClock()->SetWallUnixMicros(-1);  // a wall clock before 1970 still gives a date
  // One microsecond is ten ticks, so the result lies ten ticks before the Unix epoch.
  EXPECT_EQ(DateTime::UtcNow().Ticks(), DateTime::UnixEpochTicks - 10);
}

}  // namespace
