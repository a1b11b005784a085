/*
 * Keeps one ICU zone for the process and answers UTC offsets from it. The zone is created from the
 * device's default on first use and replaced by SetForcedZone, which ApplySettings feeds from a
 * setting. Both offset methods turn ticks into ICU milliseconds, ask the zone for its raw and
 * daylight parts, and return their sum, or zero when ICU reports an error.
 */
#include "platform/TimeZone.h"

#include <unicode/basictz.h>
#include <unicode/timezone.h>

#include <memory>

#include "engine/Log.h"
#include "engine/Statics.h"
#include "platform/AppSettings.h"

namespace platform {
namespace {

struct State {
  std::unique_ptr<icu::TimeZone> zone;  // null until first use
};

State& S() {
  static State state;
  return state;
}

// Dropping the zone makes the next Zone() call read the device's default again.
const bool registered = engine::Statics::Register([] { S().zone.reset(); });

const icu::TimeZone& Zone() {
  if (!S().zone) S().zone.reset(icu::TimeZone::createDefault());
  return *S().zone;
}

// Milliseconds since 1970-01-01 of a tick count, as ICU counts instants.
UDate ToUDate(int64_t ticks) {
  // The integer division drops ticks below a millisecond before the value becomes a double.
  return static_cast<double>((ticks - DateTime::UnixEpochTicks) / TimeSpan::TicksPerMillisecond);
}

}  // namespace

bool TimeZone::SetForcedZone(const std::string& id) {
  if (id.empty()) {
    S().zone.reset(icu::TimeZone::createDefault());
    return true;
  }
  std::unique_ptr<icu::TimeZone> zone(
      icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(id)));
  // ICU answers an id it does not know with its "unknown" zone, so a null check alone would accept
  // it.
  if (!zone || *zone == icu::TimeZone::getUnknown()) {
    engine::Log::Warning("TimeZone | Unknown time zone id '" + id + "', keeping " + ZoneId());
    return false;
  }
  S().zone = std::move(zone);
  return true;
}

bool TimeZone::ApplySettings() {
  return SetForcedZone(AppSettings::GetString("timeZone"));
}

std::string TimeZone::ZoneId() {
  icu::UnicodeString id;
  Zone().getID(id);
  std::string text;
  id.toUTF8String(text);
  return text;
}

TimeSpan TimeZone::UtcOffset(DateTime utcInstant) {
  if (utcInstant.Kind() == DateTimeKind::Local) return UtcOffsetOfLocal(utcInstant);
  UErrorCode status = U_ZERO_ERROR;
  int32_t raw = 0;
  int32_t dst = 0;
  Zone().getOffset(ToUDate(utcInstant.Ticks()), false, raw, dst, status);
  if (U_FAILURE(status)) return TimeSpan::Zero;
  // Berlin in summer: raw 3,600,000 plus dst 3,600,000 ms gives two hours.
  return TimeSpan(int64_t{raw + dst} * TimeSpan::TicksPerMillisecond);
}

TimeSpan TimeZone::UtcOffsetOfLocal(DateTime localTime) {
  UErrorCode status = U_ZERO_ERROR;
  int32_t raw = 0;
  int32_t dst = 0;
  const UDate wallClock = ToUDate(localTime.Ticks());
  // BasicTimeZone lets the caller choose how skipped and repeated times resolve; the fallback
  // leaves that to ICU.
  if (const auto* basic = dynamic_cast<const icu::BasicTimeZone*>(&Zone())) {
    basic->getOffsetFromLocal(wallClock, UCAL_TZ_LOCAL_STANDARD_FORMER,
                              UCAL_TZ_LOCAL_STANDARD_FORMER, raw, dst, status);
  } else {
    Zone().getOffset(wallClock, true, raw, dst, status);
  }
  if (U_FAILURE(status)) return TimeSpan::Zero;
  return TimeSpan(int64_t{raw + dst} * TimeSpan::TicksPerMillisecond);
}

}  // namespace platform
