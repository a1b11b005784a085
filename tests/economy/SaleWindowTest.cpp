// Weekly sale windows on the app clock: week types and calendar weeks, weekday and hour edges,
// device time zones, the unset clock, and which row the game advertises.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Balancing.h"
#include "core/TimeController.h"
#include "economy/Sale.h"
#include "economy/SalesController.h"
#include "economy/UpgradeController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "platform/TimeZone.h"
#include "quiz/QuizCategoryController.h"
#include "quiz/QuizCategoryData.h"
#include "quiz/TutorialController.h"
#include "tests/support/TestApp.h"

namespace {

using namespace com::ondrel::Velmora;
using platform::DateTime;
using platform::DayOfWeek;
using platform::TimeSpan;
using Scripts::SalesController;

// 2026 starts on a Thursday, so its weeks are the same under every week rule: Monday
// 2026-03-02 opens week 10, Monday 2026-03-09 week 11.
DateTime Utc(int month, int day, int hour, int minute = 0, int second = 0, int year = 2026) {
  // Marked as UTC because the app clock holds UTC; the local start times that the tests expect are
  // built without a kind.
  return DateTime(year, month, day, hour, minute, second, platform::DateTimeKind::Utc);
}

// The hours are wall-clock hours on the device, and days and hours together form one window inside
// a calendar week. The start hour belongs to the window, the end hour does not.
Sale Row(SaleWeekType weekType, DayOfWeek startDay, int startHour, DayOfWeek endDay, int endHour) {
  Sale sale;
  sale.SaleWeekType = weekType;
  sale.StartDay = startDay;
  sale.StartHourLocal = startHour;
  sale.EndDay = endDay;
  sale.EndHourLocal = endHour;
  return sale;
}

// Adds only the clock setter. The time zone is left to each test, which must force one before
// asking a sale for its window, or the result would depend on the machine.
class SaleClockTest : public testing_support::EngineTest {
 protected:
  // The second argument tells whether the time came from the server; false stands for a guess by
  // the device clock, which a sale's window may have to give up later.
  static void SetClock(DateTime utc, bool fromServer = true) {
    TimeController::CurrentUTCTimeLegacy = utc;
    TimeController::ServerTimeIsAvailable = fromServer;
  }
};

// One window and one moment. The start and the time left are checked for inactive sales too:
// before the start, timeLeft runs to the end of the coming window and so includes the wait, and
// after the end it is zero.
struct WindowCase {
  const char* name;
  const char* zone;
  SaleWeekType weekType;
  DayOfWeek startDay;
  int startHour;
  DayOfWeek endDay;
  int endHour;
  DateTime now;  // UTC
  bool active;
  DateTime localStart;
  TimeSpan timeLeft;
};

class SaleWindowTest : public SaleClockTest, public ::testing::WithParamInterface<WindowCase> {};

// The zone and the clock are set before the sale is asked anything, since the window is worked out
// from both. The start must come out as the same local time in every zone; only the UTC moments
// shift.
TEST_P(SaleWindowTest, WindowLiesInTheSaleWeekInLocalTime) {
  const WindowCase& c = GetParam();
  ASSERT_TRUE(platform::TimeZone::SetForcedZone(c.zone));
  SetClock(c.now);
  Sale sale = Row(c.weekType, c.startDay, c.startHour, c.endDay, c.endHour);
  EXPECT_EQ(sale.GetSaleStartLocalTime(), c.localStart) << sale.GetSaleStartLocalTime().ToString();
  EXPECT_EQ(sale.IsSaleActive(), c.active);
  EXPECT_EQ(sale.GetTimeLeftInSale(), c.timeLeft);
}

constexpr auto Mon = DayOfWeek::Monday;
constexpr auto Wed = DayOfWeek::Wednesday;
constexpr auto Fri = DayOfWeek::Friday;
constexpr auto Sun = DayOfWeek::Sunday;
constexpr auto Every = SaleWeekType::EveryWeek;
constexpr auto Odd = SaleWeekType::OddWeeks;
constexpr auto Even = SaleWeekType::EvenWeeks;

TimeSpan Hours(double h) { return TimeSpan::FromHours(h); }
TimeSpan Zero() { return TimeSpan(); }

// Tuesday 12:00 to Wednesday 22:00 is 34 hours, and the whole window from Monday 10:00 is 60. A
// row for the other kind of week waits seven more days, hence 24 * 7 + 34 = 202 hours. Friday to
// Monday is never active because both days are taken from the same week, where Monday 2 March
// comes before Friday 6 March. The lambda turns each name into a test name, so names must be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Windows, SaleWindowTest,
    ::testing::Values(
        WindowCase{"TuesdayInsideMondayToWednesday", "Etc/UTC", Every, Mon, 10, Wed, 22, Utc(3, 3, 12),
                   true, DateTime(2026, 3, 2, 10, 0, 0), Hours(34)},
        WindowCase{"LastSecondBeforeTheEnd", "Etc/UTC", Every, Mon, 10, Wed, 22, Utc(3, 4, 21, 59, 59), true,
                   DateTime(2026, 3, 2, 10, 0, 0), TimeSpan::FromSeconds(1)},
        WindowCase{"EndHourItselfIsOutside", "Etc/UTC", Every, Mon, 10, Wed, 22, Utc(3, 4, 22), false,
                   DateTime(2026, 3, 2, 10, 0, 0), Zero()},
        WindowCase{"StartHourItselfIsInside", "Etc/UTC", Every, Mon, 10, Wed, 22, Utc(3, 2, 10), true,
                   DateTime(2026, 3, 2, 10, 0, 0), Hours(60)},
        WindowCase{"SecondBeforeTheStart", "Etc/UTC", Every, Mon, 10, Wed, 22, Utc(3, 2, 9, 59, 59), false,
                   DateTime(2026, 3, 2, 10, 0, 0), Hours(60) + TimeSpan::FromSeconds(1)},
        WindowCase{"SundayIsTheWeeksLastDay", "Etc/UTC", Every, Sun, 0, Sun, 23, Utc(3, 8, 12), true,
                   DateTime(2026, 3, 8, 0, 0, 0), Hours(11)},
        WindowCase{"OddRowInAnEvenWeekWaitsForTheNextWeek", "Etc/UTC", Odd, Mon, 10, Wed, 22, Utc(3, 3, 12),
                   false, DateTime(2026, 3, 9, 10, 0, 0), Hours(24 * 7 + 34)},
        WindowCase{"EvenRowInAnEvenWeek", "Etc/UTC", Even, Mon, 10, Wed, 22, Utc(3, 3, 12), true,
                   DateTime(2026, 3, 2, 10, 0, 0), Hours(34)},
        WindowCase{"OddRowInAnOddWeek", "Etc/UTC", Odd, Mon, 10, Wed, 22, Utc(3, 10, 12), true,
                   DateTime(2026, 3, 9, 10, 0, 0), Hours(34)},
        WindowCase{"EvenRowInAnOddWeekWaitsForTheNextWeek", "Etc/UTC", Even, Mon, 10, Wed, 22, Utc(3, 10, 12),
                   false, DateTime(2026, 3, 16, 10, 0, 0), Hours(24 * 7 + 34)},
        // Week 53 of 2026 counts as odd (it is week 1 of 2027 where the year's last days belong
        // to the next year's first week, and odd either way).
        WindowCase{"LastWeekOfTheYearIsOdd", "Etc/UTC", Odd, Mon, 10, Wed, 22, Utc(12, 29, 12), true,
                   DateTime(2026, 12, 28, 10, 0, 0), Hours(34)},
        WindowCase{"EvenRowAtTheYearsEndWaitsForJanuary", "Etc/UTC", Even, Mon, 10, Wed, 22, Utc(12, 29, 12),
                   false, DateTime(2027, 1, 4, 10, 0, 0), Hours(24 * 7 + 34)},
        WindowCase{"EndBeforeStartIsNeverActive", "Etc/UTC", Every, Fri, 10, Mon, 22, Utc(3, 6, 12), false,
                   DateTime(2026, 3, 6, 10, 0, 0), Zero()},
        // Berlin is one hour ahead in early March: the local 22:00 end is 21:00 UTC.
        WindowCase{"BerlinEndsAnHourEarlierInUtc", "Europe/Berlin", Every, Mon, 10, Wed, 22, Utc(3, 4, 21), false,
                   DateTime(2026, 3, 2, 10, 0, 0), Zero()},
        WindowCase{"BerlinLastSecond", "Europe/Berlin", Every, Mon, 10, Wed, 22, Utc(3, 4, 20, 59, 59), true,
                   DateTime(2026, 3, 2, 10, 0, 0), TimeSpan::FromSeconds(1)},
        // New York is five hours behind: the local 10:00 start is 15:00 UTC, the 22:00 end
        // 03:00 UTC the next day.
        WindowCase{"NewYorkStartsLaterInUtc", "America/New_York", Every, Mon, 10, Wed, 22, Utc(3, 2, 14, 59, 59),
                   false, DateTime(2026, 3, 2, 10, 0, 0), Hours(60) + TimeSpan::FromSeconds(1)},
        WindowCase{"NewYorkAtItsStart", "America/New_York", Every, Mon, 10, Wed, 22, Utc(3, 2, 15), true,
                   DateTime(2026, 3, 2, 10, 0, 0), Hours(60)}),
    [](const auto& info) { return std::string(info.param.name); });

// Monday is 0 and Sunday 6, so a window ending on Sunday ends after any start in its week. With
// Sunday as 0 it would end before a Monday start.
TEST_F(SaleClockTest, WeekdayNumbersStartOnMonday) {
  EXPECT_EQ(Sale::GetWeekDayNumber(DayOfWeek::Monday), 0);
  EXPECT_EQ(Sale::GetWeekDayNumber(DayOfWeek::Saturday), 5);
  EXPECT_EQ(Sale::GetWeekDayNumber(DayOfWeek::Sunday), 6);
}

// One Sale object lives through all the steps, so this shows that a window it worked out earlier
// is replaced once it has ended.
TEST_F(SaleClockTest, AnEndedWindowMovesOnToTheNextWeek) {
  ASSERT_TRUE(platform::TimeZone::SetForcedZone("Etc/UTC"));
  Sale sale = Row(Every, Mon, 10, Wed, 22);
  SetClock(Utc(3, 3, 12));
  EXPECT_TRUE(sale.IsSaleActive());
  SetClock(Utc(3, 4, 22));
  EXPECT_FALSE(sale.IsSaleActive());
  // An hour before the next opening: the start has already moved on to 9 March, but the sale is
  // not active yet.
  SetClock(Utc(3, 9, 9));
  EXPECT_FALSE(sale.IsSaleActive());
  EXPECT_EQ(sale.GetSaleStartLocalTime(), DateTime(2026, 3, 9, 10, 0, 0));
  SetClock(Utc(3, 9, 10));
  EXPECT_TRUE(sale.IsSaleActive());
}

TEST_F(SaleClockTest, AWindowFromTheUnsetClockIsNotKept) {
  ASSERT_TRUE(platform::TimeZone::SetForcedZone("Etc/UTC"));
  Sale sale = Row(Every, Mon, 10, Wed, 22);
  // Before any time is known the clock counts up from the unset date.
  SetClock(TimeController::NullDateTime + TimeSpan::FromSeconds(5), false);
  EXPECT_FALSE(sale.IsSaleActive());
  // The window does get worked out from the unset date and lies in year 1; it must not survive the
  // first real time.
  EXPECT_EQ(sale.GetSaleStartLocalTime().Year(), 1);
  // From here the same sale must find the window of 2 March 2026, although it was asked before the
  // time was known.
  SetClock(Utc(3, 3, 12));
  EXPECT_TRUE(sale.IsSaleActive());
  EXPECT_EQ(sale.GetSaleStartLocalTime(), DateTime(2026, 3, 2, 10, 0, 0));
}

TEST_F(SaleClockTest, TheServersTimeReplacesAWindowFromTheDeviceClock) {
  ASSERT_TRUE(platform::TimeZone::SetForcedZone("Etc/UTC"));
  Sale sale = Row(Every, Mon, 10, Wed, 22);
  // The device clock says next week's Thursday; the window then lies ahead of the real time.
  SetClock(Utc(3, 12, 12), false);
  // Thursday 12 March is past that week's end on Wednesday, but the start still reported is that
  // of the same week.
  EXPECT_EQ(sale.GetSaleStartLocalTime(), DateTime(2026, 3, 9, 10, 0, 0));
  // Seen from 3 March, the window of 9 March has not ended, so its end alone would give no reason
  // to drop it. The server's time must, or the sale running now would be missed for a week.
  SetClock(Utc(3, 3, 12), true);
  EXPECT_EQ(sale.GetSaleStartLocalTime(), DateTime(2026, 3, 2, 10, 0, 0));
  EXPECT_TRUE(sale.IsSaleActive());
}

TEST_F(SaleClockTest, AKeptWindowStaysWhileItRuns) {
  ASSERT_TRUE(platform::TimeZone::SetForcedZone("Etc/UTC"));
  // A row for odd weeks asked in week 10 gets the window of week 11, which is then kept until the
  // clock reaches it.
  Sale sale = Row(Odd, Mon, 10, Wed, 22);
  SetClock(Utc(3, 3, 12));  // even week: the window lies in week 11
  EXPECT_EQ(sale.GetSaleStartLocalTime(), DateTime(2026, 3, 9, 10, 0, 0));
  SetClock(Utc(3, 10, 12));  // inside it
  EXPECT_TRUE(sale.IsSaleActive());
  // Same start as before the clock moved: reaching the window does not push it on to the next odd
  // week.
  EXPECT_EQ(sale.GetSaleStartLocalTime(), DateTime(2026, 3, 9, 10, 0, 0));
}

// Which row the game advertises, with the tuning record, the catalogue and the tutorial.
class ActiveSaleTest : public SaleClockTest {
 protected:
  // Tuesday 3 March at noon lies inside the Monday to Wednesday rows and before the Friday to
  // Sunday ones. The tutorial is not added here, so tests other than the last run without one.
  void SetUp() override {
    ASSERT_TRUE(platform::TimeZone::SetForcedZone("Etc/UTC"));
    root_ = &SceneRef().CreateGameObject("Root");
    balancing_ = &root_->AddComponent<Balancing>();
    categories_ = &root_->AddComponent<QuizCategory::QuizCategoryController>();
    SetClock(Utc(3, 3, 12));
  }
  // With activeNow false the row runs from Friday to Sunday, which is still ahead on the fixture's
  // clock. The reference points into the vector and may dangle after the next AddRow, so use it at
  // once or go through balancing_->Sales.
  Sale& AddRow(Sale::Type type, std::string content, bool activeNow = true) {
    Sale sale = activeNow ? Row(Every, Mon, 10, Wed, 22) : Row(Every, Fri, 10, Sun, 22);
    sale.SaleType = type;
    sale.SaleContent = std::move(content);
    balancing_->Sales.push_back(sale);
    return balancing_->Sales.back();
  }
  // Sets just the id, which a sale's content is matched against, and the state, which decides
  // whether the category counts as owned.
  void AddCategory(const std::string& id, QuizCategory::QuizCategoryData::State state) {
    auto category = std::make_shared<QuizCategory::QuizCategoryData>();
    category->ID = id;
    category->CurrentState = state;
    categories_->AddQuizCategory(category);
  }
  engine::GameObject* root_ = nullptr;
  Balancing* balancing_ = nullptr;
  QuizCategory::QuizCategoryController* categories_ = nullptr;
};

// Row 0 is ready but not running, row 1 runs but is not ready, and rows 2 and 3 are both fine, so
// list order picks row 2.
TEST_F(ActiveSaleTest, FirstReadyRowActiveNowWins) {
  AddRow(Sale::Type::Payouts, "", false);
  AddRow(Sale::Type::Category, "history").IsReadyForSale = false;
  AddRow(Sale::Type::Category, "music");
  AddRow(Sale::Type::Payouts, "");
  Sale* sale = SalesController::GetActiveSale();
  ASSERT_NE(sale, nullptr);
  // Compares addresses: the answer is the row in the tuning list itself, not a copy of it.
  EXPECT_EQ(sale, &balancing_->Sales[2]);
  // Thursday noon falls between the two kinds of window: Wednesday's end is past and Friday's
  // start still to come.
  SetClock(Utc(3, 5, 12));
  EXPECT_EQ(SalesController::GetActiveSale(), nullptr);
}

// Unlocked and Cooldown both count as owned, Locked does not. By default the first row wins
// although it is owned; with ShowSalesForPurchasedItems off, rows 0 and 1 are passed over and row
// 2 is left.
TEST_F(ActiveSaleTest, OwnedItemsArePassedOverOnlyWhenTheTuningSaysSo) {
  AddCategory("history", QuizCategory::QuizCategoryData::State::Unlocked);
  AddCategory("sports", QuizCategory::QuizCategoryData::State::Cooldown);
  AddCategory("music", QuizCategory::QuizCategoryData::State::Locked);
  AddRow(Sale::Type::Category, "history");
  AddRow(Sale::Type::Category, "sports");
  AddRow(Sale::Type::Category, "music");
  EXPECT_EQ(SalesController::GetActiveSale(), &balancing_->Sales[0]);
  balancing_->ShowSalesForPurchasedItems = false;
  EXPECT_EQ(SalesController::GetActiveSale(), &balancing_->Sales[2]);
}

TEST_F(ActiveSaleTest, OwnershipByItemType) {
  AddCategory("history", QuizCategory::QuizCategoryData::State::Unlocked);
  // Only the flag of level 2 is set. Each robo item is checked against its own flag, so owning
  // level 2 does not make level 1 owned.
  Scripts::UpgradeController::SetHasRoboUpgradeLevel2(true);
  struct Case {
    Sale::Type type;
    const char* content;
    bool owned;
    const char* warning;
  };
  // Content that cannot be matched counts as not owned, so such a sale is never passed over as
  // already bought. An unknown category or sale type is also logged; a null warning means the log
  // is not checked for that case.
  const Case cases[] = {
      {Sale::Type::Robo, "RoboUpgradeLevel1", false, nullptr},
      {Sale::Type::Robo, "RoboUpgradeLevel2", true, nullptr},
      {Sale::Type::Robo, "RoboUpgradeLevel3", false, nullptr},
      {Sale::Type::Robo, "Robo", false, nullptr},
      {Sale::Type::Category, "history", true, nullptr},
      {Sale::Type::Category, "nowhere", false, "Unable to check if user has unknown quiz category 'nowhere'"},
      {Sale::Type::Payouts, "", false, nullptr},
      {Sale::Type::None, "gift", false, "Unable to check if user has unknown sale item 'gift'"},
  };
  for (const Case& c : cases) {
    // Emptied for each case, so a warning logged by an earlier one cannot satisfy this one's
    // check.
    engine::Log::ClearCaptured();
    Sale sale;
    sale.SaleType = c.type;
    sale.SaleContent = c.content;
    EXPECT_EQ(SalesController::HasItemInSale(sale), c.owned) << c.content;
    if (c.warning) {
      EXPECT_TRUE(engine::Log::Contains(c.warning)) << c.warning;
    }
  }
}

// The row runs the whole time, so each null below comes from the tutorial or the missing tuning
// values and not from the window.
TEST_F(ActiveSaleTest, NoSaleDuringTheFirstRunTutorialOrWithoutTuningValues) {
  AddRow(Sale::Type::Payouts, "");
  // A new tutorial has not reached Finish, and its mere presence holds the sale back until that
  // step is set.
  auto& tutorial = root_->AddComponent<Tutorial::TutorialController>();
  EXPECT_EQ(SalesController::GetActiveSale(), nullptr);
  tutorial.SetCurrentTutorialStep(Tutorial::TutorialController::TutorialStep::Finish);
  EXPECT_NE(SalesController::GetActiveSale(), nullptr);
  balancing_->SetEnabled(false);
  // Clears the shared instance by hand, so the look-up finds no tuning values at all; it must
  // answer with null and not read through the missing instance.
  Balancing::Instance = nullptr;
  EXPECT_EQ(SalesController::GetActiveSale(), nullptr);
}

}  // namespace
