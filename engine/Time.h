// The engine's clocks: game time (scaled, frozen while paused, seconds since the first frame),
// real time since the process started, frame count and delta time. The app drives them from
// the wall clock; tests drive them from a test clock so that no test sleeps.
#pragma once

#include <cstdint>

namespace engine {

// Source of real time. The app uses the system clocks; tests step a TestClock.
class Clock {
 public:
  virtual ~Clock() = default;
  // Monotonic microseconds since the process started.
  virtual int64_t RealMicros() const = 0;
  // The device's wall clock: microseconds since 1970-01-01 UTC.
  virtual int64_t WallUnixMicros() const = 0;
};

class SystemClock final : public Clock {
 public:
  int64_t RealMicros() const override;
  int64_t WallUnixMicros() const override;
};

// A clock that moves only when told; the wall clock moves with it.
class TestClock final : public Clock {
 public:
  // 2026-03-02 10:00:00 UTC, an ordinary Monday morning.
  static constexpr int64_t kDefaultWallStart = 1772445600LL * 1000000LL;

  explicit TestClock(int64_t wallStartUnixMicros = kDefaultWallStart) : wall_(wallStartUnixMicros) {}
  int64_t RealMicros() const override { return real_; }
  int64_t WallUnixMicros() const override { return wall_; }
  void AdvanceMicros(int64_t micros) {
    real_ += micros;
    wall_ += micros;
  }
  // Moves only the device's wall clock (the player changing the phone's date, say).
  void SetWallUnixMicros(int64_t micros) { wall_ = micros; }

 private:
  int64_t real_ = 0;
  int64_t wall_;
};

class Time {
 public:
  // Game time in seconds since the first frame: scaled, and stopped while the app is paused.
  static double GameTime();
  static int64_t GameMicros();
  static double UnscaledTime();
  // Real seconds since the process started, paused or not.
  static double RealtimeSinceStartup();
  static int64_t RealMicros();
  static double DeltaTime();
  static double UnscaledDeltaTime();
  static int64_t FrameCount();
  static double TimeScale();
  static void SetTimeScale(double scale);
  static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);
  static double FixedDeltaTime();
  // The device's wall clock in microseconds since 1970-01-01 UTC.
  static int64_t WallClockUnixMicros();

  static constexpr int64_t kMicrosPerSecond = 1000000;
  static int64_t ToMicros(double seconds);
};

}  // namespace engine
