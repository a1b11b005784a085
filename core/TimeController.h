// The app clock. It takes the UTC time from the time server once per (re)start, advances it by
// a one-second tick and falls back to the device's UTC time when the server cannot be used.
// Every game rule that depends on the current time reads CurrentServerUTCTime().
#pragma once

#include <functional>
#include <string>

#include "core/CurrentUTCTime.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "platform/DateTime.h"
#include "platform/TimeSpan.h"

namespace com::ondrel::Velmora {

class TimeController : public engine::Component {
 public:
  // The shared running value; the scene wires it, else the clock makes its own when it wakes.
  CurrentUTCTimePtr CurrentUTCTime;

  // The published copy of CurrentUTCTime->time, read through CurrentServerUTCTime().
  static platform::DateTime CurrentUTCTimeLegacy;
  // Whether the last sync attempt got the time from the server; false at launch.
  static bool ServerTimeIsAvailable;
  // The app-wide marks of an unset date (tick 0) and an unset duration (zero).
  static constexpr platform::DateTime NullDateTime{};
  static constexpr platform::TimeSpan NullTimeSpan{};
  // The one-second tick.
  static engine::Event<> OnTickAction;

  // The built-in time-server address (the "timeServerUrl" setting).
  static std::string DefaultTimeServerUrl();

  static platform::DateTime CurrentServerUTCTime() { return CurrentUTCTimeLegacy; }
  // False while the clock still counts up from the unset date (no time known yet).
  static bool IsClockSet() { return CurrentUTCTimeLegacy.Date() != NullDateTime; }
  // True when the clock is set. Otherwise false, and `wait` calls `then` on the first tick
  // that finds it set; a view that hides without the data it needs waits so, because an
  // unset clock must not decide what shows.
  static bool WaitForSetClock(engine::Subscription& wait, std::function<void()> then);
  static platform::DateTime GetServerOrLocalUtcTime() { return CurrentUTCTimeLegacy; }
  // The device time zone's offset from UTC at the instant CurrentServerUTCTime().
  static platform::TimeSpan GetUtcLocalTimeOffset();
  // Balancing::TimeServerUrl when the tuning record exists, else the built-in address.
  static std::string GetTimeServerUrl();

  // Restarts the sync routine and the tick routine (sync first).
  void UpdateServerTime();
  // One sync attempt with the time server.
  engine::Routine SetUniversalTime();
  // The tick; runs until it is restarted.
  engine::Routine UpdateUTCTime();
  // Falls back to the device clock at once.
  void SetServerTimeUnavailable();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnDisable() override;

 private:
  void HandleOnInternetConnectionStateChanged(bool isOnline);
  void HandleOnBalancingUpdated();

  engine::RoutineHandle syncRoutine_;
  engine::RoutineHandle tickRoutine_;
  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora
