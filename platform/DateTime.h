// A calendar date and time of day in 100 ns ticks since 0001-01-01 00:00:00 (proleptic
// Gregorian) with a kind. Tick 0 of kind Unspecified, DateTime(), is the app-wide unset date.
// Results beyond 0001-01-01 .. 9999-12-31 clamp to MinValue/MaxValue; invalid fields given to a
// constructor are clamped into their range (TryCreate reports them instead).
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/TimeSpan.h"

namespace platform {

enum class DateTimeKind { Unspecified, Utc, Local };

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };
constexpr int JsonEnumCount(DayOfWeek) { return 7; }

class DateTime {
 public:
  static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;      // 9999-12-31 23:59:59.9999999
  static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 00:00:00

  constexpr DateTime() = default;
  DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
  DateTime(int year, int month, int day, int hour, int minute, int second,
           DateTimeKind kind = DateTimeKind::Unspecified);
  DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
           DateTimeKind kind = DateTimeKind::Unspecified);

  // Ticks outside 0 .. MaxTicks clamp.
  static DateTime FromTicks(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  // nullopt when a field is out of its range (month 13, 30 February, hour 24, ...).
  static std::optional<DateTime> TryCreate(int year, int month, int day, int hour = 0,
                                           int minute = 0, int second = 0, int millisecond = 0,
                                           DateTimeKind kind = DateTimeKind::Unspecified);

  // The device's clock (engine::Time::WallClockUnixMicros, so a test clock drives it).
  static DateTime UtcNow();
  static DateTime Now();
  static DateTime Today();

  static const DateTime MinValue;
  static const DateTime MaxValue;
  static const DateTime UnixEpoch;  // 1970-01-01 00:00:00 UTC

  static bool IsLeapYear(int year);
  // 0 for a month outside 1..12.
  static int DaysInMonth(int year, int month);

  constexpr int64_t Ticks() const { return ticks_; }
  constexpr DateTimeKind Kind() const { return kind_; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
  int Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
  int Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
  int Millisecond() const {
    return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000);
  }
  platform::DayOfWeek DayOfWeek() const;
  int DayOfYear() const;
  // Year, month and day in one pass, for callers that need all three.
  void GetDate(int& year, int& month, int& day) const;
  DateTime Date() const;
  TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

  // Fractions are rounded to the nearest millisecond, as the runtime does.
  DateTime AddDays(double days) const;
  DateTime AddHours(double hours) const;
  DateTime AddMinutes(double minutes) const;
  DateTime AddSeconds(double seconds) const;
  DateTime AddMilliseconds(double milliseconds) const;
  DateTime AddTicks(int64_t ticks) const;
  // A day beyond the target month's end becomes its last day (31 January + 1 month = 28/29
  // February).
  DateTime AddMonths(int months) const;
  DateTime AddYears(int years) const;
  DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
  DateTime Subtract(TimeSpan span) const;

  // Unspecified counts as local here and as UTC in ToLocalTime, as the runtime does.
  DateTime ToUniversalTime() const;
  DateTime ToLocalTime() const;
  static DateTime SpecifyKind(DateTime value, DateTimeKind kind) {
    return FromTicks(value.ticks_, kind);
  }

  TimeSpan operator-(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
  DateTime operator+(TimeSpan span) const { return Add(span); }
  DateTime operator-(TimeSpan span) const { return Subtract(span); }
  DateTime& operator+=(TimeSpan span) { return *this = Add(span); }
  DateTime& operator-=(TimeSpan span) { return *this = Subtract(span); }

  // Only the ticks take part; the kind is ignored, as the runtime does.
  constexpr bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
  constexpr std::strong_ordering operator<=>(const DateTime& other) const {
    return ticks_ <=> other.ticks_;
  }

  // "yyyy-MM-dd HH:mm:ss".
  std::string ToString() const;
  // "M/d/yyyy h:mm:ss tt", as the runtime's general text in English ("3/2/2026 10:00:00 AM").
  std::string ToGeneralString() const;

 private:
  constexpr DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {}

  int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

inline constexpr DateTime DateTime::MinValue{0, DateTimeKind::Unspecified};
inline constexpr DateTime DateTime::MaxValue{DateTime::MaxTicks, DateTimeKind::Unspecified};
inline constexpr DateTime DateTime::UnixEpoch{DateTime::UnixEpochTicks, DateTimeKind::Utc};

}  // namespace platform
