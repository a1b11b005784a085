/*
 * Turns numbers, dates and times into text for a language and works out week numbers, with ICU
 * supplying the locale data. Culture::Get checks a name, then finds its Data in a shared registry
 * or has Build make it, so cultures got under one name share their formatters. Number and date
 * methods hold that Data's mutex while they format. The week methods are plain arithmetic on day
 * of year and weekday. The current cultures sit in a separate slot that a static reset empties,
 * while the registry stays.
 */
#include "platform/Culture.h"

#include <unicode/calendar.h>
#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/uchar.h>
#include <unicode/uenum.h>
#include <unicode/uloc.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <set>

#include "engine/Statics.h"

namespace platform {

// ICU's formatters keep state while they format, so each culture's set is used under its lock.
struct Culture::Data {
  std::string name;
  icu::Locale locale;
  CalendarWeekRule weekRule = CalendarWeekRule::FirstDay;
  platform::DayOfWeek firstDayOfWeek = platform::DayOfWeek::Sunday;
  // Guards the four formatters below; the other fields are only read once Build has returned.
  std::mutex mutex;
  std::unique_ptr<icu::NumberFormat> number;
  std::unique_ptr<icu::SimpleDateFormat> longDate;
  std::unique_ptr<icu::SimpleDateFormat> longTime;
  std::unique_ptr<icu::SimpleDateFormat> monthDay;
  std::string decimalSeparator;
  std::string groupSeparator;
};

namespace {

std::string ToUtf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

// Base names ("de_DE", "en") of every locale ICU has data for, legacy aliases included.
const std::set<std::string>& AvailableLocales() {
  // Filled once, on first use. If ICU can't list its locales the set is empty, and Get then
  // refuses every name but the empty one.
  static const std::set<std::string> names = [] {
    std::set<std::string> result;
    UErrorCode status = U_ZERO_ERROR;
    UEnumeration* all = uloc_openAvailableByType(ULOC_AVAILABLE_WITH_LEGACY_ALIASES, &status);
    if (U_SUCCESS(status)) {
      while (const char* name = uenum_next(all, nullptr, &status)) result.insert(name);
    }
    uenum_close(all);
    return result;
  }();
  return names;
}

// The runtime's texts separate the time from AM/PM with a plain space where newer locale data
// has a narrow no-break space.
icu::UnicodeString PlainSpaces(icu::UnicodeString pattern) {
  pattern.findAndReplace(icu::UnicodeString(static_cast<UChar>(0x202F)), icu::UnicodeString(u' '));
  pattern.findAndReplace(icu::UnicodeString(static_cast<UChar>(0x00A0)), icu::UnicodeString(u' '));
  return pattern;
}

// A formatter that prints the fields it is given: UTC, proleptic Gregorian (no Julian dates
// before 1582, as the date-time type counts).
std::unique_ptr<icu::SimpleDateFormat> MakeDateFormat(const icu::UnicodeString& pattern,
                                                      const icu::Locale& locale) {
  UErrorCode status = U_ZERO_ERROR;
  auto format = std::make_unique<icu::SimpleDateFormat>(PlainSpaces(pattern), locale, status);
  if (U_FAILURE(status)) return nullptr;
  // The calendar takes ownership of its zone, and getGMT returns ICU's shared one, so a clone is
  // handed over.
  auto* calendar = new icu::GregorianCalendar(icu::TimeZone::getGMT()->clone(), locale, status);
  if (U_FAILURE(status)) {
    delete calendar;
    return nullptr;
  }
  calendar->setGregorianChange(-1.0e300, status);
  format->adoptCalendar(calendar);
  return format;
}

// Build only wants the pattern from ICU's ready-made formatters; MakeDateFormat then sets up its
// own with the GMT zone and Gregorian calendar.
icu::UnicodeString PatternOf(icu::DateFormat* format) {
  icu::UnicodeString pattern;
  if (auto* simple = dynamic_cast<icu::SimpleDateFormat*>(format)) simple->toPattern(pattern);
  return pattern;
}

std::shared_ptr<Culture::Data> Build(const std::string& name, const icu::Locale& locale,
                                     bool invariant) {
  auto data = std::make_shared<Culture::Data>();
  data->name = name;
  data->locale = locale;
  UErrorCode status = U_ZERO_ERROR;

  // Gregorian dates whatever the locale's own default calendar is.
  icu::Locale gregorian = locale;
  gregorian.setKeywordValue("calendar", "gregorian", status);
  // ICU calls return at once when handed a failed status, so a failure to set the keyword is
  // cleared here; otherwise the number formatter would fail too.
  status = U_ZERO_ERROR;

  const icu::Locale numberLocale = invariant ? icu::Locale("en_US") : locale;
  data->number.reset(icu::NumberFormat::createInstance(numberLocale, status));
  if (U_FAILURE(status) || !data->number) return nullptr;
  // ICU rounds halves to the even digit by default; this mode rounds them away from zero, so 0.125
  // with two decimals gives 0.13 and not 0.12.
  data->number->setRoundingMode(icu::NumberFormat::kRoundHalfUp);
  if (auto* decimal = dynamic_cast<icu::DecimalFormat*>(data->number.get())) {
    const icu::DecimalFormatSymbols* symbols = decimal->getDecimalFormatSymbols();
    data->decimalSeparator =
        ToUtf8(symbols->getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol));
    data->groupSeparator =
        ToUtf8(symbols->getSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol));
  }

  if (invariant) {
    data->longDate = MakeDateFormat(u"EEEE, dd MMMM yyyy", gregorian);
    data->longTime = MakeDateFormat(u"HH:mm:ss", gregorian);
    data->monthDay = MakeDateFormat(u"MMMM dd", gregorian);
    data->weekRule = CalendarWeekRule::FirstDay;
    data->firstDayOfWeek = platform::DayOfWeek::Sunday;
  } else {
    std::unique_ptr<icu::DateFormat> full(
        icu::DateFormat::createDateInstance(icu::DateFormat::kFull, gregorian));
    std::unique_ptr<icu::DateFormat> time(
        icu::DateFormat::createTimeInstance(icu::DateFormat::kMedium, gregorian));
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(gregorian, status));
    if (U_FAILURE(status) || !full || !time || !generator) return nullptr;
    data->longDate = MakeDateFormat(PatternOf(full.get()), gregorian);
    data->longTime = MakeDateFormat(PatternOf(time.get()), gregorian);
    // The skeleton only names the wanted fields, a full month name and a day; ICU puts them in the
    // locale's order with its punctuation.
    data->monthDay = MakeDateFormat(generator->getBestPattern(u"MMMMd", status), gregorian);

    std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(locale, status));
    if (U_FAILURE(status) || !calendar) return nullptr;
    // ICU counts weekdays from Sunday as 1, while DayOfWeek has Sunday as 0: Monday comes as 2 and
    // is stored as 1.
    data->firstDayOfWeek =
        static_cast<platform::DayOfWeek>(calendar->getFirstDayOfWeek(status) - UCAL_SUNDAY);
    const int minimalDays = calendar->getMinimalDaysInFirstWeek();
    // ICU gives the fewest days a first week must have in the new year: 1 means the week of 1
    // January, 7 a full week, and anything between is taken as the four-day rule.
    data->weekRule = minimalDays <= 1   ? CalendarWeekRule::FirstDay
                     : minimalDays >= 7 ? CalendarWeekRule::FirstFullWeek
                                        : CalendarWeekRule::FirstFourDayWeek;
  }
  if (U_FAILURE(status) || !data->longDate || !data->longTime || !data->monthDay) return nullptr;
  return data;
}

struct Registry {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<Culture::Data>>
      byName;  // culture data never changes; kept across resets
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

struct CurrentCultures {
  std::optional<Culture> formatting;
  std::optional<Culture> ui;
};

CurrentCultures& Currents() {
  static CurrentCultures currents;
  return currents;
}

// Hands over a callback that empties both slots, after which Current and CurrentUI give the
// invariant culture again.
const bool registered = engine::Statics::Register([] {
  Currents().formatting.reset();
  Currents().ui.reset();
});

// A value that rounds to zero prints as "0.00", not "-0.00".
std::string WithoutNegativeZero(std::string text) {
  // With a digit from 1 to 9 left, the value isn't zero and keeps its sign: -0.004 at two decimals
  // is "-0.00" and loses it, "-0.01" stays.
  const bool anyNonZero =
      std::any_of(text.begin(), text.end(), [](char c) { return c >= '1' && c <= '9'; });
  if (anyNonZero) return text;
  if (text.rfind("-", 0) == 0) return text.substr(1);
  if (text.rfind("\xE2\x88\x92", 0) == 0) return text.substr(3);  // U+2212 minus sign
  return text;
}

// ICU wants milliseconds since 1970 in UTC. The date's own fields are passed as if they were UTC
// and printed by a GMT calendar, so no zone shift creeps in, whatever the date's kind.
UDate ToUDate(DateTime date) {
  return static_cast<double>((date.Ticks() - DateTime::UnixEpochTicks) /
                             TimeSpan::TicksPerMillisecond);
}

std::string FormatDate(Culture::Data& data, icu::SimpleDateFormat& format, DateTime date) {
  std::lock_guard lock(data.mutex);
  icu::UnicodeString text;
  format.format(ToUDate(date), text);
  return ToUtf8(text);
}

int WeekOfYearFullDays(DateTime date, int firstDayOfWeek, int fullDays);

// The week of 0001-01-01 when the rule puts it into a week of the year before.
int WeekOfYearOfMinSupportedDateTime(int firstDayOfWeek, int minimumDaysInFirstWeek) {
  constexpr int kDaysInYearBeforeMinSupportedYear = 365;
  const DateTime min = DateTime::MinValue;
  const int dayOfYear = min.DayOfYear() - 1;
  const int dayOfWeekOfFirstOfYear = static_cast<int>(min.DayOfWeek()) - dayOfYear % 7;
  const int offset = (dayOfWeekOfFirstOfYear - firstDayOfWeek + 14) % 7;
  if (offset == 0 || offset >= minimumDaysInFirstWeek) return 1;
  // There is no date before year 1, so the year before is worked out as if it had 365 days. With
  // weeks from Sunday and seven days required, 0001-01-01 (a Monday) puts the previous 1 January
  // on a Sunday, so day is 364 and the week 364 / 7 + 1 = 53.
  const int daysInYearBefore = kDaysInYearBeforeMinSupportedYear - 1;
  const int dayOfWeekOfFirstOfPreviousYear = dayOfWeekOfFirstOfYear - 1 - (daysInYearBefore % 7);
  const int daysInInitialPartialWeek = (firstDayOfWeek - dayOfWeekOfFirstOfPreviousYear + 14) % 7;
  int day = daysInYearBefore - daysInInitialPartialWeek;
  if (daysInInitialPartialWeek >= minimumDaysInFirstWeek) day += 7;
  return day / 7 + 1;
}

int WeekOfYearFirstDay(DateTime date, int firstDayOfWeek) {
  const int dayOfYear = date.DayOfYear() - 1;  // 1 January is day 0
  const int dayForJan1 = static_cast<int>(date.DayOfWeek()) - dayOfYear % 7;
  // Days of the first week that fall before 1 January. dayForJan1 can be negative, and the 14
  // keeps the left side of % positive. With weeks from Monday, 2 March 2026 is a Monday and day
  // 60: dayForJan1 is 1 - 4 = -3 (Thursday), the offset 3, and the week (60 + 3) / 7 + 1 = 10.
  const int offset = (dayForJan1 - firstDayOfWeek + 14) % 7;
  return (dayOfYear + offset) / 7 + 1;
}

int WeekOfYearFullDays(DateTime date, int firstDayOfWeek, int fullDays) {
  const int dayOfYear = date.DayOfYear() - 1;
  const int dayForJan1 = static_cast<int>(date.DayOfWeek()) - dayOfYear % 7;
  // Days from 1 January to the next start of a week. For 2 March 2026 and weeks from Monday it is
  // 4, so Monday 5 January. Requiring seven days keeps it, giving 56 / 7 + 1 = 9; requiring four
  // turns it into -3, so the first week starts on 29 December and the result is 63 / 7 + 1 = 10.
  int offset = (firstDayOfWeek - dayForJan1 + 14) % 7;
  if (offset != 0 && offset >= fullDays) offset -= 7;  // the first week starts in this year
  const int day = dayOfYear - offset;
  if (day >= 0) return day / 7 + 1;
  // The date lies in the last week of the year before: ask for 31 December of that year.
  if (date.Ticks() <= DateTime::MinValue.AddDays(dayOfYear).Ticks()) {
    return WeekOfYearOfMinSupportedDateTime(firstDayOfWeek, fullDays);
  }
  // 31 December is day 364 or 365, more than any offset, so the second call returns directly. With
  // weeks from Monday and four days required, 1 January 2027 has day -3 and becomes 31 December
  // 2026: (364 + 3) / 7 + 1 = 53.
  return WeekOfYearFullDays(date.AddDays(-(dayOfYear + 1)), firstDayOfWeek, fullDays);
}

}  // namespace

std::optional<Culture> Culture::Get(const std::string& name) {
  if (name.empty()) return Invariant();
  std::string tag = name;
  std::replace(tag.begin(), tag.end(), '_', '-');
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale locale = icu::Locale::forLanguageTag(tag, status);
  if (U_FAILURE(status) || locale.isBogus() || std::string(locale.getLanguage()).empty())
    return std::nullopt;
  const std::string baseName = locale.getBaseName();
  // ICU also makes a Locale for well-formed names it has no data for, so the name is looked up:
  // "en-EN" becomes en_EN and is refused here.
  if (!AvailableLocales().count(baseName)) return std::nullopt;

  std::string canonical = locale.getLanguage();
  if (*locale.getScript()) canonical += std::string("-") + locale.getScript();
  if (*locale.getCountry()) canonical += std::string("-") + locale.getCountry();

  Registry& registry = TheRegistry();
  // Held through Build, so two threads asking for the same name don't build it twice. A failed
  // build isn't stored, so the next call tries again.
  std::lock_guard lock(registry.mutex);
  auto it = registry.byName.find(canonical);
  if (it == registry.byName.end()) {
    auto data = Build(canonical, icu::Locale(baseName.c_str()), false);
    if (!data) return std::nullopt;
    it = registry.byName.emplace(canonical, std::move(data)).first;
  }
  return Culture(it->second);
}

const Culture& Culture::Invariant() {
  static const Culture invariant(Build("", icu::Locale("en_US_POSIX"), true));
  return invariant;
}

// When a culture is set, the reference points into the shared slot: a later SetCurrent changes
// what it shows and a static reset ends it. Copy the culture to keep it.
const Culture& Culture::Current() {
  return Currents().formatting ? *Currents().formatting : Invariant();
}
void Culture::SetCurrent(const Culture& culture) {
  Currents().formatting = culture;
}
const Culture& Culture::CurrentUI() {
  return Currents().ui ? *Currents().ui : Invariant();
}
void Culture::SetCurrentUI(const Culture& culture) {
  Currents().ui = culture;
}

const std::string& Culture::Name() const {
  return data_->name;
}

std::string Culture::FormatWholeNumber(int64_t value) const {
  std::lock_guard lock(data_->mutex);
  icu::NumberFormat& format = *data_->number;
  // Each option is set again, because the formatter still has what the last call left:
  // FormatFixed, for one, turns grouping off.
  format.setGroupingUsed(true);
  format.setMinimumFractionDigits(0);
  format.setMaximumFractionDigits(0);
  icu::UnicodeString text;
  format.format(value, text);
  return ToUtf8(text);
}

std::string Culture::FormatNumber(double value, int decimals) const {
  decimals = std::clamp(decimals, 0, 15);
  std::lock_guard lock(data_->mutex);
  icu::NumberFormat& format = *data_->number;
  format.setGroupingUsed(true);
  format.setMinimumFractionDigits(decimals);
  format.setMaximumFractionDigits(decimals);
  icu::UnicodeString text;
  format.format(value, text);
  return WithoutNegativeZero(ToUtf8(text));
}

std::string Culture::FormatFixed(double value, int decimals) const {
  decimals = std::clamp(decimals, 0, 15);
  std::lock_guard lock(data_->mutex);
  icu::NumberFormat& format = *data_->number;
  format.setGroupingUsed(false);
  format.setMinimumFractionDigits(decimals);
  format.setMaximumFractionDigits(decimals);
  icu::UnicodeString text;
  format.format(value, text);
  return WithoutNegativeZero(ToUtf8(text));
}

std::string Culture::DecimalSeparator() const {
  return data_->decimalSeparator;
}
std::string Culture::GroupSeparator() const {
  return data_->groupSeparator;
}

std::string Culture::LongDate(DateTime date) const {
  return FormatDate(*data_, *data_->longDate, date);
}
std::string Culture::LongTime(DateTime date) const {
  return FormatDate(*data_, *data_->longTime, date);
}
std::string Culture::MonthDay(DateTime date) const {
  return FormatDate(*data_, *data_->monthDay, date);
}

std::string Culture::ToUpperFirst(std::string_view text) const {
  if (text.empty()) return {};
  int32_t offset = 0;
  UChar32 first = 0;
  // Decodes one code point and moves offset past its bytes, so the rest is copied untouched: for
  // "élan" offset becomes 2. The length is capped because U8_NEXT is given int32_t positions here.
  U8_NEXT(text.data(), offset, static_cast<int32_t>(std::min<size_t>(text.size(), INT32_MAX)),
          first);
  if (first < 0) return std::string(text);  // not UTF-8: left as it is
  // One character stays one character ("ß" keeps its form rather than becoming "SS"), but the
  // culture's own mapping applies ("i" is "İ" in Turkish).
  icu::UnicodeString upper(first);
  upper.toUpper(data_->locale);
  if (upper.countChar32() != 1) upper = icu::UnicodeString(u_toupper(first));
  return ToUtf8(upper) + std::string(text.substr(static_cast<size_t>(offset)));
}

CalendarWeekRule Culture::WeekRule() const {
  return data_->weekRule;
}
platform::DayOfWeek Culture::FirstDayOfWeek() const {
  return data_->firstDayOfWeek;
}

// Only the rule comes from the culture; the first weekday is the caller's, Monday by default, and
// not FirstDayOfWeek().
int Culture::CalendarWeek(DateTime date, platform::DayOfWeek firstDayOfWeek) const {
  return WeekOfYear(date, data_->weekRule, firstDayOfWeek);
}

int Culture::CalendarWeek(DateTime date, platform::DayOfWeek firstDayOfWeek,
                          CalendarWeekRule rule) const {
  return WeekOfYear(date, rule, firstDayOfWeek);
}

int Culture::WeekOfYear(DateTime date, CalendarWeekRule rule, platform::DayOfWeek firstDayOfWeek) {
  const int firstDay = static_cast<int>(firstDayOfWeek);
  switch (rule) {
    case CalendarWeekRule::FirstDay:
      return WeekOfYearFirstDay(date, firstDay);
    case CalendarWeekRule::FirstFullWeek:
      return WeekOfYearFullDays(date, firstDay, 7);
    case CalendarWeekRule::FirstFourDayWeek:
      return WeekOfYearFullDays(date, firstDay, 4);
  }
  // Reached only with a value outside the enum, which counts as FirstDay.
  return WeekOfYearFirstDay(date, firstDay);
}

}  // namespace platform
