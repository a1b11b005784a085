// Mix-in of everything a tween may animate. When the object goes, its tweens are killed
// (without completing), so a running tween never writes to freed memory.
#pragma once

namespace engine {

class TweenTarget {
 public:
  TweenTarget() = default;
  TweenTarget(const TweenTarget&) = delete;
  TweenTarget& operator=(const TweenTarget&) = delete;
  virtual ~TweenTarget();
};

}  // namespace engine
