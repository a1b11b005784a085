/*
 * Decides when a suspended coroutine may continue, and resumes it. An await records its kind,
 * frame and phase in the promise; Step checks that record through Ready, clears it and resumes the
 * body up to its next wait or its end. The current phase must be set before routines run, because
 * Suspend stores it for later comparison.
 */
#include "engine/Routine.h"

#include <string>

#include "engine/Log.h"
#include "engine/Time.h"

namespace engine::detail {
namespace {
Phase currentPhase = Phase::None;
}

Phase CurrentPhase() { return currentPhase; }
void SetCurrentPhase(Phase phase) { currentPhase = phase; }

void PromiseBase::Suspend(WaitKind kind) {
  wait = kind;
  suspendFrame = Time::FrameCount();
  suspendPhase = currentPhase;
}

PromiseBase::SimpleAwaiter PromiseBase::await_transform(const WaitForSeconds& w) {
  // The deadline is absolute and fixed when the await begins; even a wait of 0 seconds lasts until
  // a later frame.
  until = Time::GameMicros() + Time::ToMicros(w.seconds);
  return {this, WaitKind::GameTime};
}

PromiseBase::SimpleAwaiter PromiseBase::await_transform(const WaitForSecondsRealtime& w) {
  until = Time::RealMicros() + Time::ToMicros(w.seconds);
  return {this, WaitKind::RealTime};
}

void PromiseBase::unhandled_exception() noexcept {
  try {
    // Rethrown only to learn its type. Nothing escapes, so the coroutine goes on to final_suspend
    // and counts as done.
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Routine stopped by an exception: ") + e.what());
  } catch (...) {
    Log::Error("Routine stopped by an exception");
  }
}

bool PromiseBase::Ready(Phase phase) const {
  // Every wait lasts at least until a later frame or a later phase of this one.
  const bool laterFrame = Time::FrameCount() > suspendFrame;
  switch (wait) {
    case WaitKind::None: return true;
    case WaitKind::NextFrame: return phase == Phase::Update && laterFrame;
    case WaitKind::GameTime: return phase == Phase::Update && laterFrame && Time::GameMicros() >= until;
    case WaitKind::RealTime: return phase == Phase::Update && laterFrame && Time::RealMicros() >= until;
    case WaitKind::Until: return phase == Phase::Update && laterFrame && (*predicate)();
    case WaitKind::While: return phase == Phase::Update && laterFrame && !(*predicate)();
    case WaitKind::Async: return phase == Phase::Update && laterFrame && async->IsDone();
    case WaitKind::EndOfFrame:
      // A wait begun in Update ends at this frame's end; one begun in EndOfFrame needs a later
      // frame, or it would resume again in the same pass.
      return phase == Phase::EndOfFrame && (laterFrame || suspendPhase != Phase::EndOfFrame);
    case WaitKind::Fixed:
      return phase == Phase::Fixed && (laterFrame || suspendPhase != Phase::Fixed);
    case WaitKind::Child: return false;
  }
  return false;
}

void Begin(PromiseBase& promise) {
  if (promise.started) return;
  promise.started = true;
  promise.self.resume();
}

bool Step(PromiseBase& promise, Phase phase) {
  if (promise.done) return true;
  if (promise.wait == WaitKind::Child) {
    // The parent drives its child each phase; it resumes in the same phase the child ends.
    if (!Step(*promise.child, phase)) return false;
  } else if (!promise.Ready(phase)) {
    return false;
  }
  // Cleared before resuming, because the body may reach another await and fill these fields anew.
  promise.wait = WaitKind::None;
  promise.predicate = nullptr;
  promise.async = nullptr;
  promise.self.resume();
  return promise.done;
}

}  // namespace engine::detail
