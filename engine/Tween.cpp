/*
 * Advances an eased animation by elapsed time. Step uses up the delay, runs capture_ once, then
 * passes eased progress to apply_ until the loops are done and Finish settles the end value and
 * calls back. Kill either stops at once without a callback or jumps to that same finish.
 */
#include "engine/Tween.h"

#include <algorithm>

namespace engine {

Tween& Tween::SetEase(Ease ease) {
  ease_ = ease;
  return *this;
}

Tween& Tween::SetDelay(double seconds) {
  delayMicros_ = std::max<int64_t>(0, static_cast<int64_t>(seconds * 1e6 + 0.5));
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  // 0 becomes a single run; a negative count never meets the end test in Step and repeats until
  // killed.
  loops_ = loops == 0 ? 1 : loops;
  loopType_ = type;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  onComplete_ = std::move(callback);
  return *this;
}

void Tween::Kill(bool complete) {
  if (!active_) return;
  if (complete) {
    // A tween killed during its delay still needs its capture before the end value is applied.
    if (!started_) {
      started_ = true;
      if (capture_) capture_();
    }
    Finish();
    return;
  }
  active_ = false;
}

void Tween::ApplyAt(int64_t micros) {
  if (!apply_) return;
  // With a duration of 1000000, 1300000 gives leg 1 and t 0.3; Yoyo plays odd legs backwards, so
  // 0.7 is eased.
  const int64_t leg = durationMicros_ > 0 ? micros / durationMicros_ : 0;
  const int64_t within = durationMicros_ > 0 ? micros - leg * durationMicros_ : 0;
  const float t = durationMicros_ > 0 ? static_cast<float>(within) / static_cast<float>(durationMicros_) : 1.0f;
  const bool backwards = loopType_ == LoopType::Yoyo && (leg % 2 == 1);
  apply_(EaseValue(ease_, backwards ? 1 - t : t));
}

void Tween::Finish() {
  if (apply_) {
    // An even number of Yoyo legs ends back at the start.
    const bool endsBackwards = loopType_ == LoopType::Yoyo && loops_ > 0 && loops_ % 2 == 0;
    apply_(EaseValue(ease_, endsBackwards ? 0.0f : 1.0f));
  }
  active_ = false;
  completed_ = true;
  if (onComplete_) {
    // Moved out first, so the callback can set a new one without destroying the function being
    // run.
    auto callback = std::move(onComplete_);
    callback();
  }
}

void Tween::Step(int64_t deltaMicros) {
  if (!active_) return;
  elapsedMicros_ += deltaMicros;
  if (!started_) {
    if (elapsedMicros_ < delayMicros_) return;
    // Time beyond the delay counts towards the motion: a delay of 500000 reached at 516000 starts
    // 16000 in.
    elapsedMicros_ -= delayMicros_;
    started_ = true;
    if (capture_) capture_();
  }
  if (durationMicros_ <= 0) {
    Finish();
    return;
  }
  if (loops_ > 0 && elapsedMicros_ >= durationMicros_ * loops_) {
    Finish();
    return;
  }
  ApplyAt(elapsedMicros_);
}

}  // namespace engine
