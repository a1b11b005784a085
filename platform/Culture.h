// Cultures: how numbers, dates and times read in the player's language (group separators,
// long date and time texts, month-and-day texts), culture-aware upper-casing and the calendar
// week under the culture's week rule. Texts come from ICU's locale data.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/DateTime.h"

namespace platform {

// Which week is the first of a year, as the runtime's calendars define it.
enum class CalendarWeekRule {
  FirstDay = 0,          // the week that holds 1 January
  FirstFullWeek = 1,     // the first week that lies wholly in the new year
  FirstFourDayWeek = 2,  // the first week with four or more days in the new year
};

class Culture {
 public:
  // "en", "en-US", "de-DE", "de" (case-insensitive, "_" also accepted); "" is the invariant
  // culture. A name without locale data ("xx-YY-bogus", "en-EN") gives nullopt.
  static std::optional<Culture> Get(const std::string& name);
  static const Culture& Invariant();

  // The formatting culture and the interface culture; both start as the invariant culture.
  static const Culture& Current();
  static void SetCurrent(const Culture& culture);
  static const Culture& CurrentUI();
  static void SetCurrentUI(const Culture& culture);

  // "en-US", "de", or "" for the invariant culture.
  const std::string& Name() const;

  // Numbers: "N0" (1,234,567 / 1.234.567), "N<d>" with grouping, "F<d>" without. Halves round
  // away from zero; a value that rounds to zero prints without a minus sign.
  std::string FormatWholeNumber(int64_t value) const;
  std::string FormatNumber(double value, int decimals) const;
  std::string FormatFixed(double value, int decimals) const;
  std::string FormatNumber2(double value) const { return FormatNumber(value, 2); }
  std::string FormatFixed2(double value) const { return FormatFixed(value, 2); }
  std::string DecimalSeparator() const;
  std::string GroupSeparator() const;

  // Date and time texts of the date's own fields (no zone conversion): en-US "Monday, March 2,
  // 2026", "10:00:00 AM", "March 2"; de-DE "Montag, 2. März 2026", "10:00:00", "2. März".
  std::string LongDate(DateTime date) const;
  std::string LongTime(DateTime date) const;
  std::string MonthDay(DateTime date) const;

  // The text with its first character upper-cased under this culture's rules (UTF-8).
  std::string ToUpperFirst(std::string_view text) const;

  CalendarWeekRule WeekRule() const;
  platform::DayOfWeek FirstDayOfWeek() const;
  // Week of the year under this culture's week rule, or under `rule`.
  int CalendarWeek(DateTime date,
                   platform::DayOfWeek firstDayOfWeek = platform::DayOfWeek::Monday) const;
  int CalendarWeek(DateTime date, platform::DayOfWeek firstDayOfWeek, CalendarWeekRule rule) const;
  // The runtime's Gregorian week of the year. Not ISO 8601: under FirstFourDayWeek the last days
  // of December can be week 53 where ISO says week 1.
  static int WeekOfYear(DateTime date, CalendarWeekRule rule, platform::DayOfWeek firstDayOfWeek);

  bool operator==(const Culture& other) const { return Name() == other.Name(); }

  struct Data;

 private:
  explicit Culture(std::shared_ptr<Data> data) : data_(std::move(data)) {}
  std::shared_ptr<Data> data_;
};

}  // namespace platform
