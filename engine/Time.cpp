/*
 * Answers time queries from the current Engine, looked up afresh on each call. Without an engine,
 * game times, deltas and the frame count are 0, the setters do nothing, and the other settings
 * return fixed defaults. Real and wall time then come from the system clocks instead, so they keep
 * running. Times are held as whole microseconds and become seconds only on return.
 */
#include "engine/Time.h"

#include <chrono>
#include <cmath>

#include "engine/Engine.h"

namespace engine {
namespace {
// The zero point shared by all SystemClock objects, which is why a temporary one can serve as a
// fallback.
const auto processStart = std::chrono::steady_clock::now();
}

int64_t SystemClock::RealMicros() const {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                               processStart)
      .count();
}

// Follows the device's date setting, so it can jump either way; RealMicros is the one fit for
// measuring intervals.
int64_t SystemClock::WallUnixMicros() const {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Rounds to the nearest microsecond, so a product that floating point leaves just under a whole
// number does not lose one.
int64_t Time::ToMicros(double seconds) { return static_cast<int64_t>(std::llround(seconds * 1e6)); }

int64_t Time::GameMicros() {
  const Engine* e = Engine::Current();
  return e ? e->GameMicros() : 0;
}
double Time::GameTime() { return static_cast<double>(GameMicros()) / 1e6; }
double Time::UnscaledTime() {
  const Engine* e = Engine::Current();
  return e ? static_cast<double>(e->UnscaledGameMicros()) / 1e6 : 0.0;
}
int64_t Time::RealMicros() {
  const Engine* e = Engine::Current();
  return e ? e->GetClock().RealMicros() : SystemClock().RealMicros();
}
double Time::RealtimeSinceStartup() { return static_cast<double>(RealMicros()) / 1e6; }
double Time::DeltaTime() {
  const Engine* e = Engine::Current();
  return e ? static_cast<double>(e->DeltaMicros()) / 1e6 : 0.0;
}
double Time::UnscaledDeltaTime() {
  const Engine* e = Engine::Current();
  return e ? static_cast<double>(e->UnscaledDeltaMicros()) / 1e6 : 0.0;
}
int64_t Time::FrameCount() {
  const Engine* e = Engine::Current();
  return e ? e->FrameCount() : 0;
}
double Time::TimeScale() {
  const Engine* e = Engine::Current();
  return e ? e->timeScale : 1.0;
}
void Time::SetTimeScale(double scale) {
  // A negative scale is stored as 0, so game time can't be asked to run backwards.
  if (Engine* e = Engine::Current()) e->timeScale = scale < 0 ? 0 : scale;
}
int Time::TargetFrameRate() {
  const Engine* e = Engine::Current();
  return e ? e->targetFrameRate : 60;
}
void Time::SetTargetFrameRate(int fps) {
  if (Engine* e = Engine::Current()) e->targetFrameRate = fps;
}
double Time::FixedDeltaTime() {
  const Engine* e = Engine::Current();
  return e ? e->fixedDeltaTime : 0.02;
}
int64_t Time::WallClockUnixMicros() {
  const Engine* e = Engine::Current();
  return e ? e->GetClock().WallUnixMicros() : SystemClock().WallUnixMicros();
}

}  // namespace engine
