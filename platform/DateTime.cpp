/*
 * Keeps a date and time as one count of ticks since 0001-01-01, ten to the microsecond, plus a
 * kind that says whether it is UTC or local. Calendar fields are turned into a day number by
 * DayNumber and back by FromDayNumber. Constructors clamp bad fields while TryCreate refuses them,
 * and arithmetic stops at the first or last moment instead of overflowing. Conversions between UTC
 * and local time ask TimeZone for the offset.
 */
#include "platform/DateTime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Time.h"
#include "platform/TimeZone.h"

namespace platform {
namespace {

constexpr int64_t kTicksPerMicro = 10;
constexpr int64_t kMaxMillis = DateTime::MaxTicks / TimeSpan::TicksPerMillisecond;

// Days since 0001-01-01 of a proleptic Gregorian date (Howard Hinnant's civil algorithm).
int64_t DayNumber(int64_t year, int month, int day) {
  // Years are counted from March, so a leap day comes last and doesn't shift the other months.
  // 0001-01-01 becomes month 10 of year 0: doy is (153 * 10 + 2) / 5 = 306, and 306 - 306 gives
  // day 0.
  year -= month <= 2;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yoe = year - era * 400;
  const int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 306;  // 0000-03-01 is day -306
}

struct Civil {
  int year;
  int month;
  int day;
};

Civil FromDayNumber(int64_t dayNumber) {
  const int64_t z = dayNumber + 306;  // days since 0000-03-01, never negative in range
  const int64_t era = z / 146097;
  const int64_t doe = z - era * 146097;
  // Takes the leap days out before dividing by 365. The last term matters only on the final day of
  // a 400-year cycle: 146096 - 100 + 4 - 1 = 145999 gives year 399, while without it 146000 / 365
  // would give 400.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int year = static_cast<int>(yoe + era * 400 + (month <= 2));
  return {year, month, day};
}

int64_t ClampTicks(int64_t ticks) {
  return std::clamp<int64_t>(ticks, 0, DateTime::MaxTicks);
}

int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t r = 0;
  // A sum overflows only when both signs match, so b's sign tells which end was passed.
  if (__builtin_add_overflow(a, b, &r)) return b > 0 ? INT64_MAX : INT64_MIN;
  return r;
}

int64_t FieldsToTicks(int year, int month, int day, int hour, int minute, int second,
                      int millisecond) {
  const int64_t days = DayNumber(year, month, day);
  const int64_t millis =
      ((days * 24 + hour) * 60 + minute) * 60'000 + int64_t{second} * 1000 + millisecond;
  return millis * TimeSpan::TicksPerMillisecond;
}

}  // namespace

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : DateTime(year, month, day, 0, 0, 0, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second,
                   DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
  // Year and month are clamped first because the day's limit depends on them: 30 February 2026
  // becomes 28 February.
  year = std::clamp(year, 1, 9999);
  month = std::clamp(month, 1, 12);
  day = std::clamp(day, 1, DaysInMonth(year, month));
  ticks_ = FieldsToTicks(year, month, day, std::clamp(hour, 0, 23), std::clamp(minute, 0, 59),
                         std::clamp(second, 0, 59), std::clamp(millisecond, 0, 999));
}

DateTime DateTime::FromTicks(int64_t ticks, DateTimeKind kind) {
  return DateTime(ClampTicks(ticks), kind);
}

std::optional<DateTime> DateTime::TryCreate(int year, int month, int day, int hour, int minute,
                                            int second, int millisecond, DateTimeKind kind) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
      second < 0 || second > 59 || millisecond < 0 || millisecond > 999) {
    return std::nullopt;
  }
  return DateTime(FieldsToTicks(year, month, day, hour, minute, second, millisecond), kind);
}

DateTime DateTime::UtcNow() {
  const int64_t micros = engine::Time::WallClockUnixMicros();
  // The clock is limited in microseconds, before the multiplication, so the ticks can neither
  // overflow nor leave the calendar's range.
  const int64_t limit = (MaxTicks - UnixEpochTicks) / kTicksPerMicro;
  const int64_t clamped = std::clamp<int64_t>(micros, -UnixEpochTicks / kTicksPerMicro, limit);
  return DateTime(UnixEpochTicks + clamped * kTicksPerMicro, DateTimeKind::Utc);
}

DateTime DateTime::Now() {
  return UtcNow().ToLocalTime();
}

DateTime DateTime::Today() {
  return Now().Date();
}

bool DateTime::IsLeapYear(int year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

void DateTime::GetDate(int& year, int& month, int& day) const {
  const Civil c = FromDayNumber(ticks_ / TimeSpan::TicksPerDay);
  year = c.year;
  month = c.month;
  day = c.day;
}

int DateTime::Year() const {
  return FromDayNumber(ticks_ / TimeSpan::TicksPerDay).year;
}
int DateTime::Month() const {
  return FromDayNumber(ticks_ / TimeSpan::TicksPerDay).month;
}
int DateTime::Day() const {
  return FromDayNumber(ticks_ / TimeSpan::TicksPerDay).day;
}

platform::DayOfWeek DateTime::DayOfWeek() const {
  // 0001-01-01 was a Monday.
  return static_cast<platform::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}

int DateTime::DayOfYear() const {
  const int64_t dayNumber = ticks_ / TimeSpan::TicksPerDay;
  return static_cast<int>(dayNumber - DayNumber(FromDayNumber(dayNumber).year, 1, 1) + 1);
}

DateTime DateTime::Date() const {
  return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_);
}

namespace {
// value * scale milliseconds, rounded half away from zero, clamped to the calendar's range.
int64_t ScaledMillisToTicks(double value, double millisPerUnit) {
  if (std::isnan(value)) return 0;
  // The cast below cuts towards zero, so adding half a millisecond first rounds: 1.5 becomes 2,
  // -1.5 becomes -2 and 1.4 stays 1.
  const double millis = value * millisPerUnit + (value >= 0 ? 0.5 : -0.5);
  // Checked before the cast, which is undefined for a double too large for int64_t. The result is
  // one tick more than the whole range, so AddTicks ends at the last or first moment from any
  // date.
  if (millis >= static_cast<double>(kMaxMillis)) return DateTime::MaxTicks + 1;
  if (millis <= -static_cast<double>(kMaxMillis)) return -DateTime::MaxTicks - 1;
  return static_cast<int64_t>(millis) * TimeSpan::TicksPerMillisecond;
}
}  // namespace

DateTime DateTime::AddDays(double days) const {
  return AddTicks(ScaledMillisToTicks(days, 86'400'000.0));
}
DateTime DateTime::AddHours(double hours) const {
  return AddTicks(ScaledMillisToTicks(hours, 3'600'000.0));
}
DateTime DateTime::AddMinutes(double minutes) const {
  return AddTicks(ScaledMillisToTicks(minutes, 60'000.0));
}
DateTime DateTime::AddSeconds(double seconds) const {
  return AddTicks(ScaledMillisToTicks(seconds, 1000.0));
}
DateTime DateTime::AddMilliseconds(double milliseconds) const {
  return AddTicks(ScaledMillisToTicks(milliseconds, 1.0));
}

DateTime DateTime::AddTicks(int64_t ticks) const {
  return DateTime(ClampTicks(SaturatingAdd(ticks_, ticks)), kind_);
}

DateTime DateTime::Subtract(TimeSpan span) const {
  const int64_t ticks = span.Ticks();
  // INT64_MIN has no positive counterpart, so it can't be negated; subtracting it ends at the last
  // moment.
  return ticks == INT64_MIN ? DateTime(MaxTicks, kind_) : AddTicks(-ticks);
}

DateTime DateTime::AddMonths(int months) const {
  int year = 0;
  int month = 0;
  int day = 0;
  GetDate(year, month, day);
  const int64_t index = int64_t{month} - 1 + months;  // months since January of `year`
  // Rounds down for negative counts too, where plain division would cut towards zero. From January
  // 2026, -1 month gives index -1 and yearShift -1, so newMonth is -1 + 12 + 1 = 12, in 2025.
  const int64_t yearShift = index >= 0 ? index / 12 : (index - 11) / 12;
  const int64_t newYear = year + yearShift;
  if (newYear < 1) return DateTime(0, kind_);
  if (newYear > 9999) return DateTime(MaxTicks, kind_);
  const int newMonth = static_cast<int>(index - yearShift * 12) + 1;
  // A day the new month lacks becomes its last one: 31 January plus one month is 28 or 29
  // February.
  const int newDay = std::min(day, DaysInMonth(static_cast<int>(newYear), newMonth));
  return DateTime(
      DayNumber(newYear, newMonth, newDay) * TimeSpan::TicksPerDay + ticks_ % TimeSpan::TicksPerDay,
      kind_);
}

DateTime DateTime::AddYears(int years) const {
  const int64_t months = int64_t{years} * 12;
  // 120,000 months are 10,000 years, more than the calendar holds, so the clamp keeps the value
  // within int and AddMonths still stops at the right end.
  return AddMonths(static_cast<int>(std::clamp<int64_t>(months, -120'000, 120'000)));
}

// A date of any kind but Utc is read as local time here, while ToLocalTime reads any kind but
// Local as UTC.
DateTime DateTime::ToUniversalTime() const {
  if (kind_ == DateTimeKind::Utc) return *this;
  const TimeSpan offset = TimeZone::UtcOffsetOfLocal(*this);
  return DateTime(ClampTicks(ticks_ - offset.Ticks()), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) return *this;
  const TimeSpan offset = TimeZone::UtcOffset(DateTime(ticks_, DateTimeKind::Utc));
  return DateTime(ClampTicks(ticks_ + offset.Ticks()), DateTimeKind::Local);
}

std::string DateTime::ToString() const {
  int year = 0;
  int month = 0;
  int day = 0;
  GetDate(year, month, day);
  char buffer[32];
  const int n = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", year, month,
                              day, Hour(), Minute(), Second());
  return std::string(buffer, static_cast<size_t>(n));
}

std::string DateTime::ToGeneralString() const {
  int year = 0;
  int month = 0;
  int day = 0;
  GetDate(year, month, day);
  const int hour = Hour();
  // Hours 0 and 12 both show as 12, and 13 shows as 1.
  const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
  char buffer[40];
  const int n = std::snprintf(buffer, sizeof buffer, "%d/%d/%04d %d:%02d:%02d %s", month, day, year,
                              hour12, Minute(), Second(), hour < 12 ? "AM" : "PM");
  return std::string(buffer, static_cast<size_t>(n));
}

}  // namespace platform
