/*
 * Does all its work on one signed 64-bit tick count and clamps at the ends of the range where
 * plain arithmetic would wrap. The From functions all pass through Interval, which rounds a double
 * to whole milliseconds, while the component constructors sum integers exactly and convert them
 * with MillisToTicks. The operators return new values, and ToString splits the count back into
 * fields.
 */
#include "platform/TimeSpan.h"

#include <cmath>
#include <cstdio>

namespace platform {
namespace {

int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t r = 0;
  // An addition overflows only when both operands have the same sign, so the sign of b tells which
  // end was passed.
  if (__builtin_add_overflow(a, b, &r)) return b > 0 ? INT64_MAX : INT64_MIN;
  return r;
}

int64_t SaturatingSub(int64_t a, int64_t b) {
  int64_t r = 0;
  // A subtraction overflows only when the signs differ; a negative b means the result was too
  // large, as in 0 - INT64_MIN.
  if (__builtin_sub_overflow(a, b, &r)) return b < 0 ? INT64_MAX : INT64_MIN;
  return r;
}

// value * scale milliseconds, rounded half away from zero to whole milliseconds.
TimeSpan Interval(double value, double millisecondsPerUnit) {
  // NaN fails both range checks below and would reach the integer cast, which is undefined for it.
  if (std::isnan(value)) return TimeSpan::Zero;
  // The cast below truncates toward zero, so adding half a unit away from zero does the rounding:
  // 2.5 ms becomes 3.0 and gives 3, -2.5 becomes -3.0 and gives -3.
  const double millis = value * millisecondsPerUnit + (value >= 0 ? 0.5 : -0.5);
  // The largest whole millisecond count whose ticks fit 64 bits; values at or past it saturate
  // before the cast and the multiplication.
  constexpr double kMaxMillis = static_cast<double>(INT64_MAX / TimeSpan::TicksPerMillisecond);
  if (millis >= kMaxMillis) return TimeSpan::MaxValue;
  if (millis <= -kMaxMillis) return TimeSpan::MinValue;
  return TimeSpan(static_cast<int64_t>(millis) * TimeSpan::TicksPerMillisecond);
}

// Whole milliseconds to ticks; a count beyond the range saturates.
int64_t MillisToTicks(int64_t millis) {
  int64_t ticks = 0;
  if (__builtin_mul_overflow(millis, TimeSpan::TicksPerMillisecond, &ticks))
    return millis > 0 ? INT64_MAX : INT64_MIN;
  return ticks;
}

}  // namespace

// With three arguments the first is hours, with four it is days. Parts are not limited to their
// usual range: (0, 90, 0) is 5'400'000 ms and prints as "01:30:00".
TimeSpan::TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds, 0) {}

// Every int input times its scale fits 64 bits, and so does their sum; only the ticks can overflow.
TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : ticks_(MillisToTicks(int64_t{days} * 86'400'000 + int64_t{hours} * 3'600'000 +
                           int64_t{minutes} * 60'000 + int64_t{seconds} * 1000 + milliseconds)) {}

TimeSpan TimeSpan::FromDays(double days) {
  return Interval(days, 86'400'000.0);
}
TimeSpan TimeSpan::FromHours(double hours) {
  return Interval(hours, 3'600'000.0);
}
TimeSpan TimeSpan::FromMinutes(double minutes) {
  return Interval(minutes, 60'000.0);
}
TimeSpan TimeSpan::FromSeconds(double seconds) {
  return Interval(seconds, 1000.0);
}
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
  return Interval(milliseconds, 1.0);
}

TimeSpan TimeSpan::Duration() const {
  return ticks_ < 0 ? -*this : *this;
}

TimeSpan TimeSpan::operator-() const {
  // INT64_MIN has no positive counterpart, so it becomes INT64_MAX; negating that again gives
  // INT64_MIN + 1, not the start value. Duration relies on this for MinValue.
  return TimeSpan(ticks_ == INT64_MIN ? INT64_MAX : -ticks_);
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
  return TimeSpan(SaturatingAdd(ticks_, other.ticks_));
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
  return TimeSpan(SaturatingSub(ticks_, other.ticks_));
}

std::string TimeSpan::ToString() const {
  // Work on the magnitude as unsigned so that MinValue prints without overflow.
  const bool negative = ticks_ < 0;
  const uint64_t magnitude =
      negative ? 0 - static_cast<uint64_t>(ticks_) : static_cast<uint64_t>(ticks_);
  const uint64_t days = magnitude / TicksPerDay;
  const uint64_t rest = magnitude % TicksPerDay;
  const auto hours = static_cast<unsigned>(rest / TicksPerHour);
  const auto minutes = static_cast<unsigned>(rest / TicksPerMinute % 60);
  const auto seconds = static_cast<unsigned>(rest / TicksPerSecond % 60);
  const auto fraction = static_cast<unsigned>(rest % TicksPerSecond);
  char buffer[48];
  int n = 0;
  // The day field appears only when needed: -900'615'000'000 ticks print as "-1.01:01:01.5000000".
  if (days > 0) {
    n = std::snprintf(buffer, sizeof buffer, "%s%llu.%02u:%02u:%02u", negative ? "-" : "",
                      static_cast<unsigned long long>(days), hours, minutes, seconds);
  } else {
    n = std::snprintf(buffer, sizeof buffer, "%s%02u:%02u:%02u", negative ? "-" : "", hours,
                      minutes, seconds);
  }
  // Copied out before the buffer is used again for the fraction. The longest text here,
  // "-10675199.02:48:05", is 18 characters.
  std::string text(buffer, static_cast<size_t>(n));
  if (fraction != 0) {
    // Leading zeros keep each digit's place value: 5'000 ticks print as ".0005000".
    std::snprintf(buffer, sizeof buffer, ".%07u", fraction);
    text += buffer;
  }
  return text;
}

}  // namespace platform
