/*
 * Checks offsets and conversions between UTC and local time, including summer-time changes,
 * half-hour zones and the ends of the calendar. The zone is process-wide state: a test forces one
 * through TimeZone or the settings, and the DateTime conversions and clock then follow it. The
 * fixture therefore resets the statics before and after each test. Tests that need the device's
 * zone read it first, before forcing another.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "platform/AppSettings.h"
#include "platform/DateTime.h"
#include "platform/TimeSpan.h"
#include "platform/TimeZone.h"

namespace {

using platform::DateTime;
using platform::DateTimeKind;
using platform::TimeSpan;
using platform::TimeZone;

class TimeZoneTest : public ::testing::Test {
 protected:
  // The log is cleared after the reset, so lines written during the reset do not count as output
  // of the test.
  TimeZoneTest() {
    engine::Log::SetConsoleEnabled(false);
    engine::Statics::ResetAll();
    engine::Log::ClearCaptured();
  }
  ~TimeZoneTest() override {
    engine::Statics::ResetAll();
    engine::Log::ClearCaptured();
  }
};

// The offset is local time minus UTC, so zones west of Greenwich have negative values.
struct OffsetCase {
  const char* zone;
  DateTime utc;
  TimeSpan offset;
};

TEST_F(TimeZoneTest, ForcedZonesAnswerTheirOffsetAtTheInstant) {
  const OffsetCase cases[] = {
      {"Europe/Berlin", DateTime(2026, 7, 1, 12, 0, 0, DateTimeKind::Utc), TimeSpan(2, 0, 0)},
      {"Europe/Berlin", DateTime(2026, 1, 15, 12, 0, 0, DateTimeKind::Utc), TimeSpan(1, 0, 0)},
      // Summer time starts at 01:00 UTC on the last Sunday of March.
      {"Europe/Berlin", DateTime(2026, 3, 29, 0, 59, 59, DateTimeKind::Utc), TimeSpan(1, 0, 0)},
      {"Europe/Berlin", DateTime(2026, 3, 29, 1, 0, 0, DateTimeKind::Utc), TimeSpan(2, 0, 0)},
      {"America/New_York", DateTime(2026, 7, 1, 12, 0, 0, DateTimeKind::Utc), TimeSpan(-4, 0, 0)},
      {"America/New_York", DateTime(2026, 1, 15, 12, 0, 0, DateTimeKind::Utc), TimeSpan(-5, 0, 0)},
      {"UTC", DateTime(2026, 7, 1, 12, 0, 0, DateTimeKind::Utc), TimeSpan::Zero},
      {"Asia/Kolkata", DateTime(2026, 7, 1, 12, 0, 0, DateTimeKind::Utc), TimeSpan(5, 30, 0)},
      // The unset date lies before every rule of the zone database.
      {"UTC", DateTime(), TimeSpan::Zero},
  };
  for (const auto& c : cases) {
    // Stops at a refused zone, since the previous one would stay in use and the comparison below
    // would test the wrong offset.
    ASSERT_TRUE(TimeZone::SetForcedZone(c.zone)) << c.zone;
    EXPECT_EQ(TimeZone::UtcOffset(c.utc), c.offset) << c.zone << " at " << c.utc.ToString();
  }
}

TEST_F(TimeZoneTest, UnknownZoneIsRefusedAndTheZoneInUseStays) {
  ASSERT_TRUE(TimeZone::SetForcedZone("Europe/Berlin"));
  EXPECT_FALSE(TimeZone::SetForcedZone("Mars/Olympus_Mons"));
  EXPECT_TRUE(engine::Log::Contains(
      "TimeZone | Unknown time zone id 'Mars/Olympus_Mons', keeping Europe/Berlin"));
  EXPECT_EQ(TimeZone::ZoneId(), "Europe/Berlin");
  // Two hours in July also rules out a silent fall back to UTC, which would answer zero.
  EXPECT_EQ(TimeZone::UtcOffset(DateTime(2026, 7, 1, DateTimeKind::Utc)), TimeSpan(2, 0, 0));
}

TEST_F(TimeZoneTest, SettingsChooseTheZoneAndEmptyMeansTheDevice) {
  // Read at run time because the device zone differs between machines.
  const std::string deviceZone = TimeZone::ZoneId();
  platform::AppSettings::Set("timeZone", "America/New_York");
  EXPECT_TRUE(TimeZone::ApplySettings());
  EXPECT_EQ(TimeZone::ZoneId(), "America/New_York");
  platform::AppSettings::Set("timeZone", "");
  // A changed setting is applied by this call, so it is repeated after the value is emptied.
  EXPECT_TRUE(TimeZone::ApplySettings());
  EXPECT_EQ(TimeZone::ZoneId(), deviceZone);
}

TEST_F(TimeZoneTest, ResettingTheAppReturnsToTheDeviceZone) {
  const std::string deviceZone = TimeZone::ZoneId();
  // Forces a zone with a different id from the device's; otherwise the final comparison would hold
  // even if the reset did nothing.
  ASSERT_TRUE(TimeZone::SetForcedZone(deviceZone == "Asia/Tokyo" ? "Europe/Berlin" : "Asia/Tokyo"));
  engine::Statics::ResetAll();
  EXPECT_EQ(TimeZone::ZoneId(), deviceZone);
}

TEST_F(TimeZoneTest, ConversionsBetweenUtcAndLocalTime) {
  ASSERT_TRUE(TimeZone::SetForcedZone("Europe/Berlin"));
  const DateTime utc(2026, 7, 1, 12, 0, 0, DateTimeKind::Utc);
  const DateTime local = utc.ToLocalTime();
  // 12:00 UTC plus two hours is 14:00. Equality ignores the kind, as this date without a kind
  // equals a Local one, so the kind needs its own check.
  EXPECT_EQ(local, DateTime(2026, 7, 1, 14, 0, 0));
  EXPECT_EQ(local.Kind(), DateTimeKind::Local);
  // A second conversion must not add the offset again and give 16:00.
  EXPECT_EQ(local.ToLocalTime(), local);  // already local
  EXPECT_EQ(local.ToUniversalTime(), utc);
  EXPECT_EQ(local.ToUniversalTime().Kind(), DateTimeKind::Utc);
  EXPECT_EQ(utc.ToUniversalTime(), utc);  // already UTC

  // An unspecified date is local for ToUniversalTime and UTC for ToLocalTime.
  const DateTime unspecified(2026, 7, 1, 12, 0, 0);
  // The same 12:00 goes both ways: minus two hours is 10:00 UTC, plus two hours is 14:00 local.
  EXPECT_EQ(unspecified.ToUniversalTime(), DateTime(2026, 7, 1, 10, 0, 0));
  EXPECT_EQ(unspecified.ToLocalTime(), DateTime(2026, 7, 1, 14, 0, 0));

  // A Local date given to UtcOffset is read as a wall-clock time.
  EXPECT_EQ(TimeZone::UtcOffset(DateTime(2026, 7, 1, 14, 0, 0, DateTimeKind::Local)),
            TimeSpan(2, 0, 0));
}

TEST_F(TimeZoneTest, WallClockTimesAroundTheChangesTakeStandardTime) {
  ASSERT_TRUE(TimeZone::SetForcedZone("Europe/Berlin"));
  struct {
    DateTime local;
    DateTime utc;
  } const cases[] = {
      // 02:30 happens twice on 25 October 2026: the standard-time one is meant.
      {DateTime(2026, 10, 25, 2, 30, 0, DateTimeKind::Local), DateTime(2026, 10, 25, 1, 30, 0)},
      // 02:30 does not exist on 29 March 2026: read with the standard offset.
      {DateTime(2026, 3, 29, 2, 30, 0, DateTimeKind::Local), DateTime(2026, 3, 29, 1, 30, 0)},
      {DateTime(2026, 3, 29, 3, 30, 0, DateTimeKind::Local), DateTime(2026, 3, 29, 1, 30, 0)},
      {DateTime(2026, 3, 29, 1, 30, 0, DateTimeKind::Local), DateTime(2026, 3, 29, 0, 30, 0)},
  };
  // With the standard offset of one hour, the repeated 02:30 becomes 01:30 UTC, not the 00:30 of
  // its summer-time twin. In March both 02:30 (minus one hour) and 03:30 (minus two) give 01:30
  // UTC, so a time inside the gap does not survive a round trip.
  for (const auto& c : cases) EXPECT_EQ(c.local.ToUniversalTime(), c.utc) << c.local.ToString();
}

TEST_F(TimeZoneTest, ConversionsNearTheCalendarEndsClamp) {
  // Tokyo is nine hours ahead, so converting the maximum to local time and the minimum to UTC
  // would both leave the calendar.
  ASSERT_TRUE(TimeZone::SetForcedZone("Asia/Tokyo"));
  EXPECT_EQ(DateTime::SpecifyKind(DateTime::MaxValue, DateTimeKind::Utc).ToLocalTime(),
            DateTime::MaxValue);
  EXPECT_EQ(DateTime::SpecifyKind(DateTime::MinValue, DateTimeKind::Local).ToUniversalTime(),
            DateTime::MinValue);
}

TEST_F(TimeZoneTest, NowIsTheEngineClockInTheZone) {
  engine::Engine engine(std::make_shared<engine::TestClock>());
  ASSERT_TRUE(TimeZone::SetForcedZone("Europe/Berlin"));
  // The test clock starts at 10:00 UTC, which is 11:00 in Berlin in winter.
  EXPECT_EQ(DateTime::Now(), DateTime(2026, 3, 2, 11, 0, 0));
  EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
  EXPECT_EQ(DateTime::Today(), DateTime(2026, 3, 2));
  // 10:00 plus 13 hours is 23:00 UTC, exactly midnight in Berlin, so the first instant of the new
  // day is tested. The LL suffix matters: 46,800,000,000 microseconds do not fit in 32 bits.
  engine.GetTestClock()->AdvanceMicros(13LL * 3600 *
                                       1'000'000);  // 23:00 UTC is already tomorrow in Berlin
  EXPECT_EQ(DateTime::Today(), DateTime(2026, 3, 3));
}

}  // namespace
