/*
 * Pins down the exact text and week numbers that Culture produces for a handful of locales.
 * Fixture tests look a culture up by name, format fixed numbers and dates with it and compare the
 * strings byte for byte. The same text checks run over a table of cultures, while the week table
 * calls the static WeekOfYear directly and needs no culture at all. The current culture is
 * process-wide state, so the fixture resets the engine's statics on both sides of each test that
 * uses it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Statics.h"
#include "platform/Culture.h"
#include "platform/DateTime.h"
#include "platform/TimeZone.h"

namespace {

using platform::CalendarWeekRule;
using platform::Culture;
using platform::DateTime;
using platform::DateTimeKind;
using platform::DayOfWeek;

class CultureTest : public ::testing::Test {
 protected:
  CultureTest() { engine::Statics::ResetAll(); }
  ~CultureTest() override { engine::Statics::ResetAll(); }

  // Looks up a culture that the test takes for granted. gtest's ASSERT macros need a function
  // returning void, so a miss is recorded with EXPECT and the invariant culture stands in, which
  // keeps the empty optional from being dereferenced.
  static Culture Require(const std::string& name) {
    auto culture = Culture::Get(name);
    EXPECT_TRUE(culture) << name;
    return culture ? *culture : Culture::Invariant();
  }
};

TEST_F(CultureTest, KnownNamesAreFoundAndNormalised) {
  // Lookup ignores case and takes an underscore for the hyphen, but Name() gives back one
  // spelling: "de_AT" becomes "de-AT". The empty name is valid and means the invariant culture.
  struct {
    const char* asked;
    const char* name;
  } const cases[] = {{"en-US", "en-US"}, {"de-DE", "de-DE"}, {"en", "en"}, {"de", "de"},
                     {"EN-us", "en-US"}, {"de_AT", "de-AT"}, {"", ""}};
  for (const auto& c : cases) {
    auto culture = Culture::Get(c.asked);
    ASSERT_TRUE(culture) << c.asked;
    EXPECT_EQ(culture->Name(), c.name);
  }
}

TEST_F(CultureTest, NamesWithoutLocaleDataAreUnknown) {
  // "en-EN" and "de-US" are well formed and their languages exist, yet the lookup must not fall
  // back to plain "en" or "de".
  for (const char* name : {"xx-YY-bogus", "en-EN", "de-US", "xx", "-", "en--US", "not a culture"}) {
    EXPECT_FALSE(Culture::Get(name)) << name;
  }
}

// One culture with the texts and week settings expected of it; the number fields name the input
// that is formatted.
struct TextCase {
  const char* culture;
  const char* wholeNumber;  // 1234567
  const char* number2;      // 1234567.891
  // Unlike number2, this form has no group separators: 1234.5 gives "1234.50", not "1,234.50".
  const char* fixed2;       // 1234.5
  const char* longDate;     // 2026-03-02 10:00
  const char* longTime;
  const char* monthDay;
  CalendarWeekRule rule;
  DayOfWeek firstDay;
};

// Takes the parameter through WithParamInterface because CultureTest already derives from
// testing::Test; TestWithParam would bring in a second Test base.
class CultureTexts : public CultureTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(CultureTexts, NumbersDatesAndWeekRule) {
  const TextCase& c = GetParam();
  const Culture culture = Require(c.culture);
  const DateTime date(2026, 3, 2, 10, 0, 0);
  EXPECT_EQ(culture.FormatWholeNumber(1234567), c.wholeNumber);
  EXPECT_EQ(culture.FormatNumber2(1234567.891), c.number2);
  EXPECT_EQ(culture.FormatFixed2(1234.5), c.fixed2);
  EXPECT_EQ(culture.LongDate(date), c.longDate);
  EXPECT_EQ(culture.LongTime(date), c.longTime);
  EXPECT_EQ(culture.MonthDay(date), c.monthDay);
  EXPECT_EQ(culture.WeekRule(), c.rule);
  EXPECT_EQ(culture.FirstDayOfWeek(), c.firstDay);
}

// The single-digit day shows the padding: en-US writes "March 2" where the invariant culture
// writes "March 02". The row for "de" has no region, yet expects the same texts and week rule as
// "de-DE".
INSTANTIATE_TEST_SUITE_P(
    Cultures, CultureTexts,
    ::testing::Values(
        TextCase{"en-US", "1,234,567", "1,234,567.89", "1234.50", "Monday, March 2, 2026",
                 "10:00:00 AM", "March 2", CalendarWeekRule::FirstDay, DayOfWeek::Sunday},
        TextCase{"de-DE", "1.234.567", "1.234.567,89", "1234,50", "Montag, 2. März 2026",
                 "10:00:00", "2. März", CalendarWeekRule::FirstFourDayWeek, DayOfWeek::Monday},
        TextCase{"de", "1.234.567", "1.234.567,89", "1234,50", "Montag, 2. März 2026", "10:00:00",
                 "2. März", CalendarWeekRule::FirstFourDayWeek, DayOfWeek::Monday},
        TextCase{"", "1,234,567", "1,234,567.89", "1234.50", "Monday, 02 March 2026", "10:00:00",
                 "March 02", CalendarWeekRule::FirstDay, DayOfWeek::Sunday}),
    [](const auto& info) {
      // gtest accepts only letters, digits and underscores in a test name and rejects an empty
      // one, so "en-US" becomes "en_US" and the invariant culture gets a word.
      std::string name = info.param.culture;
      for (char& ch : name) ch = ch == '-' ? '_' : ch;
      return name.empty() ? std::string("Invariant") : name;
    });

TEST_F(CultureTest, NumbersRoundHalvesAwayFromZeroWithoutNegativeZero) {
  const Culture en = Require("en-US");
  // 0.125 is exact in binary, so this is a true tie: rounding halves to even would give "0.12".
  EXPECT_EQ(en.FormatFixed2(0.125), "0.13");
  EXPECT_EQ(en.FormatFixed2(2.665), "2.67");
  EXPECT_EQ(en.FormatFixed2(-0.125), "-0.13");
  // Rounds to zero, and the minus sign must go with the digits.
  EXPECT_EQ(en.FormatFixed2(-0.001), "0.00");
  EXPECT_EQ(en.FormatFixed(0.5, 0), "1");
  EXPECT_EQ(en.FormatNumber(-1234.5, 0), "-1,235");
  EXPECT_EQ(en.FormatWholeNumber(-1234567), "-1,234,567");
  EXPECT_EQ(en.FormatWholeNumber(0), "0");
  // The magnitude of INT64_MIN does not fit in an int64_t, so the formatter cannot simply negate
  // the value and prefix a minus.
  EXPECT_EQ(en.FormatWholeNumber(INT64_MIN), "-9,223,372,036,854,775,808");
  EXPECT_EQ(en.DecimalSeparator(), ".");
  EXPECT_EQ(en.GroupSeparator(), ",");
  EXPECT_EQ(Require("de-DE").DecimalSeparator(), ",");
}

TEST_F(CultureTest, LongTimeUsesTwelveHoursInEnglish) {
  const Culture en = Require("en-US");
  const Culture de = Require("de-DE");
  EXPECT_EQ(en.LongTime(DateTime(2026, 3, 2, 15, 4, 5)), "3:04:05 PM");
  // Midnight and noon are the edges of the twelve-hour clock: hour 0 prints as 12 AM and hour 12
  // as 12 PM, never as 0.
  EXPECT_EQ(en.LongTime(DateTime(2026, 3, 2)), "12:00:00 AM");
  EXPECT_EQ(en.LongTime(DateTime(2026, 3, 2, 12, 0, 0)), "12:00:00 PM");
  EXPECT_EQ(de.LongTime(DateTime(2026, 3, 2, 15, 4, 5)), "15:04:05");
}

TEST_F(CultureTest, DatesAreFormattedFromTheirOwnFieldsWhateverTheZone) {
  // New York is five hours behind UTC on this date, so a formatter that converted to the zone
  // would print Sunday, March 1 and 8:00 PM.
  ASSERT_TRUE(platform::TimeZone::SetForcedZone("America/New_York"));
  const Culture en = Require("en-US");
  const DateTime utc(2026, 3, 2, 1, 0, 0, DateTimeKind::Utc);
  EXPECT_EQ(en.LongDate(utc), "Monday, March 2, 2026");
  EXPECT_EQ(en.LongTime(utc), "1:00:00 AM");
}

TEST_F(CultureTest, LongDatesCountProlepticGregorianDaysAsTheDateTimeDoes) {
  // No switch to Julian dates before 1582: the fields printed are the fields of the date.
  const Culture en = Require("en-US");
  // With a Julian switch, 4 October 1582 would be a Thursday; counted back in Gregorian days it is
  // a Monday. The first and last rows are the ends of the supported range.
  struct {
    DateTime date;
    const char* text;
  } const cases[] = {
      {DateTime(1, 1, 1), "Monday, January 1, 1"},
      {DateTime(1500, 3, 1), "Thursday, March 1, 1500"},
      {DateTime(1582, 10, 4), "Monday, October 4, 1582"},
      {DateTime(9999, 12, 31, 23, 59, 59), "Friday, December 31, 9999"},
  };
  for (const auto& c : cases) EXPECT_EQ(en.LongDate(c.date), c.text);
}

TEST_F(CultureTest, CurrentCultureStartsInvariantAndIsResetWithTheApp) {
  EXPECT_EQ(Culture::Current().Name(), "");
  EXPECT_EQ(Culture::CurrentUI().Name(), "");
  // The two settings get different cultures, so a setter that wrote to both would be caught.
  Culture::SetCurrent(Require("de-DE"));
  Culture::SetCurrentUI(Require("en"));
  EXPECT_EQ(Culture::Current().Name(), "de-DE");
  EXPECT_EQ(Culture::Current().FormatWholeNumber(1000), "1.000");
  EXPECT_EQ(Culture::CurrentUI().Name(), "en");
  engine::Statics::ResetAll();
  EXPECT_EQ(Culture::Current().Name(), "");
  EXPECT_EQ(Culture::CurrentUI().Name(), "");
}

TEST_F(CultureTest, ToUpperFirstChangesOnlyTheFirstCharacter) {
  const Culture en = Require("en-US");
  const Culture tr = Require("tr-TR");
  // The literals are split because a hex escape swallows every hex digit after it: unsplit, the
  // "be" of "ber" would join the escape before it. The Turkish row also grows by a byte, as the
  // one-byte i becomes a two-byte capital, so the result cannot be written over the input in
  // place.
  struct {
    const Culture& culture;
    const char* text;
    const char* expected;
  } const cases[] = {
      {en, "coins", "Coins"},
      {en, "COINS", "COINS"},
      {en, "", ""},
      {en, "x", "X"},
      {en,
       "\xC3\xBC"
       "ber",
       "\xC3\x9C"
       "ber"},  // über -> Über
      {en,
       "\xC3\x9F"
       "e",
       "\xC3\x9F"
       "e"},  // ß has no one-character capital
      {en, "istanbul", "Istanbul"},
      {tr, "istanbul",
       "\xC4\xB0"
       "stanbul"},  // Turkish dotted capital I
      {en, "1st", "1st"},
      {en,
       "\xFF"
       "abc",
       "\xFF"
       "abc"},                                       // not UTF-8: unchanged
      {en, "\xCE\xB1\xCE\xB2", "\xCE\x91\xCE\xB2"},  // αβ -> Αβ
  };
  for (const auto& c : cases) EXPECT_EQ(c.culture.ToUpperFirst(c.text), c.expected) << c.text;
}

struct WeekCase {
  DateTime date;
  CalendarWeekRule rule;
  DayOfWeek firstDay;
  int week;
};

class CalendarWeeks : public ::testing::TestWithParam<WeekCase> {};

// A date late in December keeps counting in its own year, while early January may still belong to
// the last week of the year before. 2024 began on a Monday, so 30 December, day 365, is in week
// 364 / 7 + 1 = 53, although ISO calls it week 1 of 2025.
TEST_P(CalendarWeeks, FollowTheRuntimeRuleNotIso) {
  const WeekCase& c = GetParam();
  EXPECT_EQ(Culture::WeekOfYear(c.date, c.rule, c.firstDay), c.week) << c.date.ToString();
}

constexpr auto kFour = CalendarWeekRule::FirstFourDayWeek;
constexpr auto kDay = CalendarWeekRule::FirstDay;
constexpr auto kFull = CalendarWeekRule::FirstFullWeek;
constexpr auto kMon = DayOfWeek::Monday;
constexpr auto kSun = DayOfWeek::Sunday;

// Worked row: 1 January 2026 is a Thursday, so its Monday week has four days in the new year and
// is week 1, starting on 29 December. 2 March is 63 days after that Monday, and 63 / 7 + 1 = 10.
// In 2011 the first week has just two days, so 1 January stays in week 52 of 2010.
INSTANTIATE_TEST_SUITE_P(
    AroundNewYear, CalendarWeeks,
    ::testing::Values(
        // First four-day week: ISO would say week 1 for these last days of December.
        WeekCase{DateTime(2024, 12, 30), kFour, kMon, 53},
        WeekCase{DateTime(2024, 12, 31), kFour, kMon, 53},
        WeekCase{DateTime(2019, 12, 30), kFour, kMon, 53},
        WeekCase{DateTime(2007, 12, 31), kFour, kMon, 53},
        WeekCase{DateTime(2025, 1, 1), kFour, kMon, 1},
        WeekCase{DateTime(2025, 1, 6), kFour, kMon, 2},
        WeekCase{DateTime(2020, 12, 31), kFour, kMon, 53},
        WeekCase{DateTime(2021, 1, 1), kFour, kMon, 53},
        WeekCase{DateTime(2021, 1, 3), kFour, kMon, 53},
        WeekCase{DateTime(2021, 1, 4), kFour, kMon, 1},
        WeekCase{DateTime(2011, 1, 1), kFour, kMon, 52},
        WeekCase{DateTime(2020, 6, 15), kFour, kMon, 25},
        WeekCase{DateTime(2026, 3, 2), kFour, kMon, 10},
        WeekCase{DateTime(2019, 12, 30).AddDays(7), kFour, kMon, 2},
        // First day: the week holding 1 January is week 1.
        WeekCase{DateTime(2026, 1, 1), kDay, kSun, 1},
        WeekCase{DateTime(2026, 1, 4), kDay, kSun, 2},
        WeekCase{DateTime(2025, 12, 31), kDay, kSun, 53},
        WeekCase{DateTime(2024, 12, 30), kDay, kMon, 53},
        WeekCase{DateTime(2022, 12, 31), kDay, kSun, 53},
        WeekCase{DateTime(2023, 1, 1), kDay, kSun, 1},
        // First full week: days before the first Monday belong to the year before.
        WeekCase{DateTime(2026, 1, 1), kFull, kMon, 52},
        WeekCase{DateTime(2026, 1, 5), kFull, kMon, 1},
        WeekCase{DateTime(2024, 1, 1), kFull, kMon, 1},
        WeekCase{DateTime(2023, 1, 1), kFull, kSun, 1},
        // The first supported day stays defined even when its week began in year 0.
        WeekCase{DateTime::MinValue, kFull, kSun, 53}, WeekCase{DateTime::MinValue, kFour, kMon, 1},
        WeekCase{DateTime::MaxValue, kFour, kMon, 52}));

TEST_F(CultureTest, CalendarWeekUsesTheCulturesOwnRule) {
  const DateTime date(2019, 12, 30);
  // This date and the next one checked lie in the same Monday week but get 53 and 1, because the
  // count restarts with the year.
  EXPECT_EQ(Require("de-DE").CalendarWeek(date), 53);
  EXPECT_EQ(Require("de-DE").CalendarWeek(DateTime(2020, 1, 1)), 1);
  // en-US counts from the week that holds 1 January; a four-day rule puts that Friday in week 53.
  EXPECT_EQ(Require("en-US").CalendarWeek(DateTime(2021, 1, 1)), 1);
  // This overload takes the first day before the rule, the reverse of WeekOfYear.
  EXPECT_EQ(Require("en-US").CalendarWeek(DateTime(2021, 1, 1), DayOfWeek::Monday, kFour), 53);
}

}  // namespace
