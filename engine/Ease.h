// The standard easing curves: linear, and sine, quadratic, cubic, quartic, quintic,
// exponential, circular, elastic, back and bounce, each in, out and in-out.
#pragma once

namespace engine {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};

// The curve's value at progress t in [0, 1]: 0 at 0 and 1 at 1; elastic and back overshoot.
float EaseValue(Ease ease, float t);

}  // namespace engine
