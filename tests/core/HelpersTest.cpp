/*
 * Checks the Helpers functions and a few text and scene-tree extensions, mostly with tables of
 * inputs and expected results walked in a loop. The fixture writes a small English language table
 * into its own folder, because the timer units and the clipboard toast take their words from it.
 * Several helpers depend on global state such as the app clock, culture, platform, screen size and
 * version setting, so the tests set what they need before calling.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <numeric>
#include <vector>

#include "core/Helpers.h"
#include "core/TimeController.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "platform/AppSettings.h"
#include "platform/Culture.h"
#include "platform/Device.h"
#include "platform/Localization.h"
#include "platform/PlayerPrefs.h"
#include "tests/core/SaveGameTestApp.h"
#include "ui/UIController.h"

namespace {

using com::ondrel::Velmora::Scripts::Helpers;
using platform::DateTime;
using platform::DateTimeKind;
using platform::TimeSpan;
namespace fs = std::filesystem;

class HelpersTest : public savegame_test::SaveGameTestApp {
 protected:
  HelpersTest() {
    // A table of our own, so the unit words do not depend on the shipped translations.
    fs::create_directories(fs::path(dir_) / "data" / "localization");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the language is chosen. "Empty.Text" is there on purpose, with an empty translation,
    // for the fallback test.
    std::ofstream(fs::path(dir_) / "data" / "localization" / "en.json")
        << R"({"Timer.Day.Singular": "day", "Timer.Day.Plural": "days", "Timer.Hour.Singular": "hour",)"
        << R"( "Timer.Hour.Plural": "hours", "Timer.Minute.Singular": "minute", "Timer.Minute.Plural": "minutes",)"
        << R"( "Empty.Text": "", "ToastMessage.CopyToClipboard": "Copied!"})";
    // The data path is set before the language, so a table read by SetLanguage comes from this
    // folder.
    engine::Application::SetDataPath((fs::path(dir_) / "data").string());
    platform::Localization::SetLanguage("en");
  }
};

// --- Unix time ---

struct UnixCase {
  const char* name;
  DateTime date;
  int64_t seconds;
};

TEST_F(HelpersTest, UnixTimestampFromDateTime_TruncatesTowardZeroAndIgnoresTheKind) {
  // Truncation and rounding down differ before the epoch: -0.5 becomes 0 and -1.5 becomes -1,
  // where rounding down would give -1 and -2. The local 10:00 gives the same number as the UTC
  // 10:00 two rows on, so no zone offset is applied.
  const UnixCase cases[] = {
      {"epoch", DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc), 0},
      {"half a second before the epoch", DateTime(1969, 12, 31, 23, 59, 59, 500), 0},
      {"one and a half seconds before", DateTime(1969, 12, 31, 23, 59, 58, 500), -1},
      {"the unset date", DateTime(), -62135596800},
      {"a local date counts as its own clock reading",
       DateTime(2026, 3, 2, 10, 0, 0, DateTimeKind::Local), 1772445600},
      {"fraction dropped after the epoch", DateTime(2026, 3, 2, 10, 0, 0, 999, DateTimeKind::Utc),
       1772445600},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Helpers::UnixTimestampFromDateTime(c.date), c.seconds) << c.name;
}

TEST_F(HelpersTest, TimeFromUnixTimestamp_IsUnspecifiedAndInverseForWholeSeconds) {
  const DateTime epoch = Helpers::TimeFromUnixTimestamp(0);
  EXPECT_EQ(epoch, DateTime(1970, 1, 1));
  EXPECT_EQ(epoch.Kind(), DateTimeKind::Unspecified);
  EXPECT_EQ(Helpers::TimeFromUnixTimestamp(-62135596800), DateTime());
  // The samples reach from one second beyond a full day before the epoch to the last second of the
  // year 9999. Whole seconds are needed, since a fraction would be lost on the way back.
  for (int64_t s : {int64_t{-86401}, int64_t{0}, int64_t{1772445600}, int64_t{253402300799}}) {
    EXPECT_EQ(Helpers::UnixTimestampFromDateTime(Helpers::TimeFromUnixTimestamp(s)), s) << s;
  }
}

// --- calendar ---

TEST_F(HelpersTest, IsAtLeastOneDayLater_ComparesCalendarDaysOnly) {
  // Elapsed time plays no part: two minutes across midnight count as a day later, while almost 24
  // hours within one date do not. The last two rows catch a comparison that looks at the day or
  // month without the year and month above it.
  struct Case {
    const char* name;
    DateTime older, newer;
    bool later;
  } cases[] = {
      {"across the new year", DateTime(2019, 12, 31, 23, 0, 0), DateTime(2020, 1, 1, 1, 0, 0),
       true},
      {"same day, morning to night", DateTime(2020, 1, 1, 0, 0, 0), DateTime(2020, 1, 1, 23, 59, 0),
       false},
      {"newer is earlier", DateTime(2020, 1, 2), DateTime(2020, 1, 1), false},
      {"equal", DateTime(2020, 5, 5, 12, 0, 0), DateTime(2020, 5, 5, 12, 0, 0), false},
      {"23:59 to 00:01", DateTime(2020, 5, 5, 23, 59, 0), DateTime(2020, 5, 6, 0, 1, 0), true},
      {"later month, smaller day", DateTime(2020, 1, 31), DateTime(2020, 2, 1), true},
      {"earlier year, larger month", DateTime(2021, 1, 1), DateTime(2020, 12, 31), false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Helpers::IsAtLeastOneDayLater(c.older, c.newer), c.later) << c.name;
}

TEST_F(HelpersTest, IsAtLeastOneDayLater_ComparesWithTheAppClock) {
  // The form with one argument takes this static clock as the newer date. At 00:30, a time 31
  // minutes back is already yesterday, while midnight of the same date is not.
  com::ondrel::Velmora::TimeController::CurrentUTCTimeLegacy =
      DateTime(2026, 3, 2, 0, 30, 0, DateTimeKind::Utc);
  EXPECT_TRUE(Helpers::IsAtLeastOneDayLater(DateTime()));
  EXPECT_TRUE(Helpers::IsAtLeastOneDayLater(DateTime(2026, 3, 1, 23, 59, 0)));
  EXPECT_FALSE(Helpers::IsAtLeastOneDayLater(DateTime(2026, 3, 2, 0, 0, 0)));
}

TEST_F(HelpersTest, GetCalendarWeek_ReportsTheFirstWeekForDecemberDaysOfTheNextYear) {
  // Week numbers depend on the culture's first weekday and first-week rule, so the expected
  // numbers hold for this culture only.
  platform::Culture::SetCurrent(*platform::Culture::Get("de-DE"));  // first four-day week
  // A 53 is judged by the date seven days on. From 30 December 2019 that is 6 January 2020, in
  // week 2, so the days belong to week 1. From 31 December 2020 it is 7 January 2021, in week 1,
  // so 53 stands.
  struct Case {
    DateTime date;
    int week;
  } cases[] = {
      {DateTime(2019, 12, 30), 1},   // the calendar says 53, a week later is week 2
      {DateTime(2020, 12, 31), 53},  // a week later is week 1: a real 53rd week
      {DateTime(2020, 6, 15), 25},
      {DateTime(2020, 1, 1), 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Helpers::GetCalendarWeek(c.date), c.week) << c.date.ToString();
}

// --- countdown texts ---

TEST_F(HelpersTest, GetTimerString_BuildsTwoDigitFields) {
  // Without shrinking there are always four fields, from days to seconds. Shrinking drops leading
  // zero fields but keeps minutes and seconds, so an empty span reads 00:00, and zeros after the
  // first kept field stay, as in 01:00:00. Two digits are a minimum: 100 days keep all three, and
  // a minus sign comes before the padded number.
  struct Case {
    TimeSpan span;
    bool shrinking;
    const char* text;
  } cases[] = {
      {TimeSpan(), false, "00:00:00:00"},
      {TimeSpan(), true, "00:00"},
      {TimeSpan(0, 29, 59), true, "29:59"},
      {TimeSpan(1, 0, 0), true, "01:00:00"},
      {TimeSpan(1, 0, 0, 0), true, "01:00:00:00"},
      {TimeSpan::FromSeconds(75), true, "01:15"},
      {TimeSpan(3, 4, 5), true, "03:04:05"},
      {TimeSpan(2, 3, 0, 0), true, "02:03:00:00"},
      {TimeSpan(3, 4, 5), false, "00:03:04:05"},
      {TimeSpan(100, 0, 0, 0), false, "100:00:00:00"},
      {TimeSpan::FromSeconds(-5), false, "00:00:00:-05"},
      {TimeSpan::FromSeconds(-5), true, "00:-05"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Helpers::GetTimerString(c.span, c.shrinking), c.text)
        << c.span.ToString() << " " << c.shrinking;
  }
}

TEST_F(HelpersTest, GetTimerString_ReturnsTextsThatStayValidAfterLaterCalls) {
  const std::string first = Helpers::GetTimerString(TimeSpan(1, 2, 3), true);
  const std::string second = Helpers::GetTimerString(TimeSpan(0, 0, 9), true);
  EXPECT_EQ(first, "01:02:03");
  EXPECT_EQ(second, "00:09");
}

TEST_F(HelpersTest, GetShortTimer_PicksTheLargerUnitAndItsNumber) {
  // From one day up the text is days and hours, from one hour up hours and minutes, below that
  // minutes and seconds. Days and hours are singular only at exactly one, so a day and one second
  // already reads "days" although the text is still 01:00. Minutes go by the whole number: 1:59
  // and even 0:45 are "minute", 2:00 is "minutes".
  struct Case {
    TimeSpan span;
    const char* text;
    const char* unit;
  } cases[] = {
      {TimeSpan(1, 0, 0, 0), "01:00", "day"},  {TimeSpan(1, 0, 0, 1), "01:00", "days"},
      {TimeSpan(2, 5, 0, 0), "02:05", "days"}, {TimeSpan(1, 0, 0), "01:00", "hour"},
      {TimeSpan(1, 30, 0), "01:30", "hours"},  {TimeSpan(0, 59, 59), "59:59", "minutes"},
      {TimeSpan(0, 1, 59), "01:59", "minute"}, {TimeSpan(0, 2, 0), "02:00", "minutes"},
      {TimeSpan(0, 0, 45), "00:45", "minute"},
  };
  for (const auto& c : cases) {
    const Helpers::ShortTimer timer = Helpers::GetShortTimer(c.span);
    EXPECT_EQ(timer.Text, c.text) << c.span.ToString();
    EXPECT_EQ(timer.Unit, c.unit) << c.span.ToString();
  }
}

// --- text ---

TEST_F(HelpersTest, GetLocalizedString_FallsBackToTheKey) {
  EXPECT_EQ(Helpers::GetLocalizedString("Timer.Day.Plural"), "days");
  EXPECT_EQ(Helpers::GetLocalizedString("No.Such.Key"), "No.Such.Key");
  // A key with an empty translation is treated like a missing one, so a label shows the key and
  // not a blank.
  EXPECT_EQ(Helpers::GetLocalizedString("Empty.Text"), "Empty.Text");
}

TEST_F(HelpersTest, AllIndexesOf_FindsNonOverlappingMatchesAndRefusesAnEmptyNeedle) {
  EXPECT_EQ(Helpers::AllIndexesOf("a--b--c", "--"), (std::vector<int>{1, 4}));
  // The search goes on after the end of a match, so the "aa" starting at index 1 is not reported.
  EXPECT_EQ(Helpers::AllIndexesOf("aaaa", "aa"), (std::vector<int>{0, 2}));
  EXPECT_TRUE(Helpers::AllIndexesOf("abc", "x").empty());
  std::string error;
  // An empty needle would match at every position, so it is refused with an empty list. The
  // optional error text tells this apart from a search that found nothing.
  EXPECT_TRUE(Helpers::AllIndexesOf("abc", "", &error).empty());
  EXPECT_NE(error.find("the string to find may not be empty"), std::string::npos);
  EXPECT_NE(error.find("value"), std::string::npos);
}

TEST_F(HelpersTest, CapitalizeAndToCamelCase) {
  // Capitalize changes the first character and leaves the rest, so "qUIZ" becomes "QUIZ".
  // ToCamelCase does the same to each part between separators, including the first, and drops the
  // separators: "a__b" has an empty middle part and gives "AB". The last row needs whole
  // characters, since the umlaut takes two bytes in UTF-8.
  struct Case {
    const char* in;
    const char* capitalized;
    const char* camel;
  } cases[] = {
      {"", "", ""},
      {"quiz", "Quiz", "Quiz"},
      {"qUIZ", "QUIZ", "QUIZ"},
      {"history", "History", "History"},
      {"sports_and_trivia", "Sports_and_trivia", "SportsAndTrivia"},
      {"a__b", "A__b", "AB"},
      {"_lead_", "_lead_", "Lead"},
      {"\xC3\xA4rger", "\xC3\x84rger", "\xC3\x84rger"},  // umlauts upper-case too
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StringExtension::Capitalize(c.in), c.capitalized) << c.in;
    EXPECT_EQ(StringExtension::ToCamelCase(c.in, '_'), c.camel) << c.in;
  }
}

// --- identity and version ---

TEST_F(HelpersTest, GetUniqueID_IsMadeOnceFlushedAndKeptAcrossRestarts) {
  const std::string id = Helpers::GetUniqueID();
  // A GUID in text form has 32 hex digits and four hyphens.
  EXPECT_EQ(id.size(), 36u);
  EXPECT_TRUE(platform::Guid::Parse(id).has_value());
  EXPECT_EQ(Helpers::GetUniqueID(), id);
  // Flushed at once, so a crash before the first save keeps it.
  EXPECT_NE(ReadFile("prefs.json").find(id), std::string::npos);
  Restart();
  EXPECT_EQ(Helpers::GetUniqueID(), id);
}

TEST_F(HelpersTest, GetUniqueID_ReplacesAStoredEmptyText) {
  // The key exists here but holds nothing, so testing for its presence alone would hand out an
  // empty id.
  platform::PlayerPrefs::SetString("MaskedUdidHash", "");
  const std::string id = Helpers::GetUniqueID();
  EXPECT_EQ(id.size(), 36u);
  EXPECT_EQ(platform::PlayerPrefs::GetString("MaskedUdidHash"), id);
}

TEST_F(HelpersTest, CalculateMD5Hash_IsUpperCaseHexOfTheAsciiText) {
  EXPECT_EQ(Helpers::CalculateMD5Hash(""), "D41D8CD98F00B204E9800998ECF8427E");
  EXPECT_EQ(Helpers::CalculateMD5Hash("abc"), "900150983CD24FB0D6963F7D28E17F72");
  // Characters beyond ASCII become '?', one per character.
  EXPECT_EQ(Helpers::CalculateMD5Hash("\xC3\xBC"), Helpers::CalculateMD5Hash("?"));
  // The euro sign takes three bytes in UTF-8 but is one character, so it must give a single
  // question mark and not three.
  EXPECT_EQ(Helpers::CalculateMD5Hash("a\xE2\x82\xAC"), Helpers::CalculateMD5Hash("a?"));
}

TEST_F(HelpersTest, CompareAppVersion_ComparesFieldsAsNumbers) {
  // As text, "1.2.10" would sort before "1.2.9"; as numbers, 10 is above 9. A missing field ranks
  // below a zero, so 1.2 is older than 1.2.0 and the two are not equal.
  struct Case {
    const char* a;
    const char* b;
    int sign;
  } cases[] = {
      {"1.2.10", "1.2.9", 1},  {"1.2.9", "1.2.10", -1}, {"1.2.3", "1.2.3", 0},
      {"1.2", "1.2.0", -1},    {"1.2.0", "1.2", 1},     {"2.0", "1.99.99", 1},
      {"1.0.0.1", "1.0.0", 1}, {"0.1", "0.1", 0},
  };
  for (const auto& c : cases) {
    const int result = Helpers::CompareAppVersion(c.a, c.b);
    // Reduced to -1, 0 or 1, because the contract covers the sign of the result and not its size.
    EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " vs " << c.b;
  }
}

TEST_F(HelpersTest, CompareAppVersion_ReportsTextsThatAreNoVersionAsNotSatisfied) {
  // A version has two to four fields, each a plain number that is not negative. The list breaks
  // this by too few or too many fields, an empty field, a minus sign, letters, a trailing space
  // and a number too large for 32 bits.
  for (const char* bad :
       {"", "1", "1.2.3.4.5", "1..2", "1.-2", "a.b", "1.2 ", "1.2.x", "99999999999.0"}) {
    // Cleared on each round, so the message found below was logged for this text and not for an
    // earlier one.
    engine::Log::ClearCaptured();
    const int result = Helpers::CompareAppVersion(bad, "1.0.0");
    EXPECT_EQ(result, Helpers::CannotCompareVersions) << bad;
    EXPECT_GT(result, 0) << "a caller listing items for results <= 0 must leave this one out: "
                         << bad;
    EXPECT_TRUE(engine::Log::Contains("CompareAppVersion | cannot compare version '" +
                                      std::string(bad) + "' with '1.0.0'"))
        << bad;
  }
  // Against the running app's version.
  platform::AppSettings::Set("versionName", "1.4.0");
  // With one argument, the running version is the second operand. Zero or less therefore means the
  // app is at least as new as the version asked for, and 1.4.1 is still out of reach for 1.4.0.
  EXPECT_LE(Helpers::CompareAppVersion("1.4.0"), 0);
  EXPECT_LE(Helpers::CompareAppVersion("1.3.9"), 0);
  EXPECT_GT(Helpers::CompareAppVersion("1.4.1"), 0);
}

TEST_F(HelpersTest, ValidateMail_FollowsTheAddressPattern) {
  // The domain needs a dot, an ending made of letters, and labels that are not empty and neither
  // start nor end with a hyphen. Letters beyond ASCII are refused. A single line break at the end
  // is accepted and two are not, so a valid result does not promise a text without one.
  struct Case {
    const char* mail;
    bool valid;
  } cases[] = {
      {"player@example.com", true},
      {"first.last+tag@mail.sub.example.org", true},
      {"a!#$%&'*+/=?^_`{|}~-@x.de", true},
      {"player@example.com\n", true},
      {"player@localhost", false},
      {"play er@example.com", false},
      {"player@example.c0m", false},
      {"player@-example.com", false},
      {"player@example-.com", false},
      {"@example.com", false},
      {"player@.com", false},
      {"player@example..com", false},
      {"player@example.com\n\n", false},
      {"pläyer@example.com", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(Helpers::ValidateMail(c.mail), c.valid) << c.mail;
  // A domain label may have up to 63 characters; the second check adds one more and must fail.
  const std::string label63(63, 'a');
  EXPECT_TRUE(Helpers::ValidateMail("p@" + label63 + ".com"));
  EXPECT_FALSE(Helpers::ValidateMail("p@" + label63 + "a.com"));
}

// --- device ---

TEST_F(HelpersTest, IsTablet_FromTheScreenDiagonal) {
  // The diagonal in pixels divided by the dpi gives inches: 1536 x 2048 has a diagonal of 2560,
  // and 2560 / 264 is about 9.7. A dpi of zero or less gives no usable size, so the answer is
  // false.
  struct Case {
    int width, height;
    float dpi;
    bool tablet;
  } cases[] = {
      {1080, 1920, 440.0f, false},  // about 5 inches
      {1536, 2048, 264.0f, true},   // about 9.7 inches
      {1080, 1920, 0.0f, false},    // no dpi reported
      {1080, 1920, -1.0f, false},
  };
  for (const auto& c : cases) {
    engine::Application::SetScreen(c.width, c.height, c.dpi);
    EXPECT_EQ(Helpers::IsTablet(), c.tablet) << c.width << "x" << c.height << "@" << c.dpi;
  }
}

TEST_F(HelpersTest, DeviceQuestionsFollowThePlatform) {
  // The platform is switched at run time, so both sets of answers can be checked in one test on
  // any machine.
  engine::Application::SetPlatform(engine::RuntimePlatform::Android);
  EXPECT_FALSE(Helpers::IsIosDevice());
  EXPECT_FALSE(Helpers::IsIPad());
  EXPECT_GT(Helpers::GetAndoridApiLevel(), 0);
  engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
  EXPECT_TRUE(Helpers::IsIosDevice());
  // Outside Android there is no API level, and -1 stands for that; a check for a minimum level
  // then fails by itself.
  EXPECT_EQ(Helpers::GetAndoridApiLevel(), -1);
}

TEST_F(HelpersTest, CopyStringToClipboard_SetsTheClipboardAndShowsTheToast) {
  Helpers::CopyStringToClipboard("12345");
  EXPECT_EQ(platform::Device::GetClipboard(), "12345");
  // Must stop the test on failure, because back() on an empty list is undefined.
  ASSERT_FALSE(platform::Device::Toasts().empty());
  EXPECT_EQ(platform::Device::Toasts().back(), "Copied!");
}

TEST_F(HelpersTest, GetHigherResFirebaseProviderPhotoUrl) {
  // The size marker occurs twice in this address and both have to change. The second kind of
  // address has no marker and gets the height as a query instead, and an unknown host comes back
  // as it was.
  EXPECT_EQ(Helpers::GetHigherResFirebaseProviderPhotoUrl(
                "https://lh3.google.com/a/s96-c/s96-c/photo.jpg"),
            "https://lh3.google.com/a/s300-c/s300-c/photo.jpg");
  EXPECT_EQ(Helpers::GetHigherResFirebaseProviderPhotoUrl("https://graph.facebook.com/1/picture"),
            "https://graph.facebook.com/1/picture?height=300");
  EXPECT_EQ(Helpers::GetHigherResFirebaseProviderPhotoUrl("https://example.com/p.png"),
            "https://example.com/p.png");
}

// --- randomness, collections, numbers ---

TEST_F(HelpersTest, Shuffle_KeepsTheElementsAndLeavesSmallListsAlone) {
  // Lists of zero and one element have a single order, so these are the sizes at which an index
  // range could go wrong.
  std::vector<int> one{7};
  Helpers::Shuffle(one);
  EXPECT_EQ(one, std::vector<int>{7});
  std::vector<int> none;
  Helpers::Shuffle(none);
  EXPECT_TRUE(none.empty());

  std::vector<int> many(50);
  std::iota(many.begin(), many.end(), 0);
  const std::vector<int> original = many;
  bool moved = false;
  // Two shuffles of 50 elements both giving the identity is practically impossible.
  for (int i = 0; i < 2 && !moved; ++i) {
    Helpers::Shuffle(many);
    moved = many != original;
  }
  EXPECT_TRUE(moved);
  // The list began in ascending order, so sorting must restore it exactly; a lost or doubled
  // element would show here.
  std::sort(many.begin(), many.end());
  EXPECT_EQ(many, original);

  // A fixed-size array of strings shows that the helper is tied neither to vectors nor to numbers.
  std::array<std::string, 3> words{"a", "b", "c"};
  Helpers::Shuffle(words);
  std::sort(words.begin(), words.end());
  EXPECT_EQ(words, (std::array<std::string, 3>{"a", "b", "c"}));
}

TEST_F(HelpersTest, ToEnum_TakesExactMemberNamesOnly) {
  using com::ondrel::Velmora::UI::UIController;
  using Screen = UIController::GameScreen;
  // Matching is by exact name: a different case, a number written as text and an unknown name all
  // give the fallback passed in. The lookup can be a function, as here, or a list of names and
  // values, as below.
  struct Case {
    const char* text;
    Screen expected;
  } cases[] = {
      {"Bank", Screen::Bank}, {"bank", Screen::None}, {"4", Screen::None},
      {"", Screen::None},     {"Nope", Screen::None},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Helpers::ToEnum(c.text, Screen::None, &UIController::GameScreenFromName), c.expected)
        << c.text;
  }
  enum class Color { Red, Green };
  EXPECT_EQ(Helpers::ToEnum("Green", Color::Red, {{"Red", Color::Red}, {"Green", Color::Green}}),
            Color::Green);
  EXPECT_EQ(Helpers::ToEnum("green", Color::Red, {{"Red", Color::Red}, {"Green", Color::Green}}),
            Color::Red);
}

TEST_F(HelpersTest, FXLinear_MapsAndClamps) {
  // The result is yMin + (x - xMin) / (xMax - xMin) * (yMax - yMin): x = 20 gives 100 + 2 * 100 =
  // 300, or 200 when clamped. The output range may run downward, so clamping has to sort its ends
  // first. Where xMin equals xMax the division is avoided and yMin returned.
  struct Case {
    float x, xMin, xMax, yMin, yMax;
    bool clamp;
    float y;
  } cases[] = {
      {5, 0, 10, 100, 200, false, 150}, {20, 0, 10, 100, 200, false, 300},
      {20, 0, 10, 100, 200, true, 200}, {-5, 0, 10, 100, 200, true, 100},
      {20, 0, 10, 200, 100, true, 100}, {-5, 0, 10, 200, 100, true, 200},
      {5, 3, 3, 100, 200, false, 100},  {5, 3, 3, 100, 200, true, 100},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(Helpers::FXLinear(c.x, c.xMin, c.xMax, c.yMin, c.yMax, c.clamp), c.y)
        << c.x << " [" << c.xMin << "," << c.xMax << "] -> [" << c.yMin << "," << c.yMax << "] "
        << c.clamp;
  }
}

// --- scene tree ---

TEST_F(HelpersTest, FindChildRecursiveBreadth_PrefersDirectChildrenThenSearchesEachChildInOrder) {
  auto& root = scene_->CreateGameObject("Tile");
  auto& a = root.CreateChild("A");
  auto& deepInA = a.CreateChild("X").CreateChild("Ranking_level");
  auto& b = root.CreateChild("B");
  auto& directInB = b.CreateChild("Ranking_level");
  // Not a search level by level: with no direct match, the whole subtree of A is searched before
  // B. The result therefore lies three levels down, although B holds a match at the second.
  EXPECT_EQ(TransformDeepChildExtension::FindChildRecursiveBreadth(&root, "Ranking_level"),
            &deepInA);
  EXPECT_EQ(TransformDeepChildExtension::FindChildRecursiveBreadth(&b, "Ranking_level"),
            &directInB);
  // Added last, yet it wins, because direct children are checked before any subtree.
  auto& direct = root.CreateChild("Ranking_level");
  EXPECT_EQ(TransformDeepChildExtension::FindChildRecursiveBreadth(&root, "Ranking_level"),
            &direct);
  // The name may be a path. It is resolved against each object visited, so it matches under A
  // although the search starts at the root.
  EXPECT_EQ(TransformDeepChildExtension::FindChildRecursiveBreadth(&root, "X/Ranking_level"),
            &deepInA);
  EXPECT_EQ(TransformDeepChildExtension::FindChildRecursiveBreadth(&root, "Missing"), nullptr);
  // A null root gives null, so callers can pass on the result of an earlier search unchecked.
  EXPECT_EQ(TransformDeepChildExtension::FindChildRecursiveBreadth(nullptr, "A"), nullptr);
}

}  // namespace
