// The device's time zone: its offset from UTC at an instant, for turning the app clock's UTC
// times into local wall-clock times and back. A settings value or a test can force a zone by
// its id ("Europe/Berlin"); otherwise the device's own zone is used.
#pragma once

#include <string>

#include "platform/DateTime.h"
#include "platform/TimeSpan.h"

namespace platform {

class TimeZone {
 public:
  // An empty id goes back to the device's zone. An unknown id is refused: false, a warning line,
  // and the zone in use stays.
  static bool SetForcedZone(const std::string& id);
  // Applies the "timeZone" setting (empty means the device's zone).
  static bool ApplySettings();
  // The id of the zone in use ("Etc/UTC", "Europe/Berlin").
  static std::string ZoneId();

  // Offset of local time from UTC at the instant `utcInstant`. A date of kind Local is read as a
  // local wall-clock time instead (see UtcOffsetOfLocal).
  static TimeSpan UtcOffset(DateTime utcInstant);
  // Offset that applies to a local wall-clock time. A time that occurs twice when the clocks go
  // back, or not at all when they go forward, takes the standard-time offset, as the runtime does.
  static TimeSpan UtcOffsetOfLocal(DateTime localTime);
};

}  // namespace platform
