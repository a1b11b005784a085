// One running animation of a value over time: a start delay, an easing curve, loops (restart
// or back and forth, -1 for ever) and a completion callback. A tween is killed without
// completing (its callback then never runs) or runs to its end. TweenManager makes and drives
// tweens on the scaled frame time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/Ease.h"

namespace engine {

class TweenTarget;

enum class LoopType { Restart, Yoyo };

class Tween {
 public:
  static constexpr Ease DefaultEase = Ease::OutQuad;

  Tween& SetEase(Ease ease);
  Tween& SetDelay(double seconds);
  // Number of legs; -1 repeats for ever. With Yoyo every second leg plays the first backwards.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& OnComplete(std::function<void()> callback);

  // Stops the tween. With complete, it jumps to its end value and runs its callback.
  void Kill(bool complete = false);
  // Not yet completed or killed.
  bool IsActive() const { return active_; }
  bool IsComplete() const { return completed_; }
  // The delay has passed and the value is moving.
  bool IsStarted() const { return started_; }
  double Duration() const { return static_cast<double>(durationMicros_) / 1e6; }
  double Elapsed() const { return static_cast<double>(elapsedMicros_) / 1e6; }
  const TweenTarget* Target() const { return target_; }

 private:
  friend class TweenManager;
  void Step(int64_t deltaMicros);
  void Finish();
  void ApplyAt(int64_t micros);

  const TweenTarget* target_ = nullptr;
  std::function<void()> capture_;     // reads the start value when the tween starts
  std::function<void(float)> apply_;  // writes the value at eased progress p
  std::function<void()> onComplete_;
  int64_t durationMicros_ = 0;
  int64_t delayMicros_ = 0;
  int64_t elapsedMicros_ = 0;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  Ease ease_ = DefaultEase;
  bool active_ = true;
  bool started_ = false;
  bool completed_ = false;
};

using TweenPtr = std::shared_ptr<Tween>;

}  // namespace engine
