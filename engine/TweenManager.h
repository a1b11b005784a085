// Makes and drives the tweens of the screens. Every frame each running tween advances by the
// frame's scaled time, in the order the tweens were made, so of two tweens on one property the
// later one wins. Tweens of an object that goes away are killed with it.
#pragma once

#include <functional>
#include <vector>

#include "engine/Tween.h"
#include "engine/Vector.h"

namespace engine {

class CanvasGroup;
class Graphic;
class RectTransform;

class TweenManager {
 public:
  static TweenPtr ToColor(Graphic* graphic, Color to, double duration);
  static TweenPtr ToAlpha(Graphic* graphic, float to, double duration);
  static TweenPtr ToAlpha(CanvasGroup* group, float to, double duration);
  static TweenPtr LocalMoveX(RectTransform* rect, float to, double duration, bool snapping = false);
  static TweenPtr LocalMoveY(RectTransform* rect, float to, double duration, bool snapping = false);
  static TweenPtr AnchorPos3D(RectTransform* rect, Vector3 to, double duration, bool snapping = false);
  static TweenPtr Scale(RectTransform* rect, Vector3 to, double duration);
  // A float property read and written through the two functions; target may be null.
  static TweenPtr ToFloat(const TweenTarget* target, std::function<float()> getter, std::function<void(float)> setter,
                          float to, double duration);

  // Kills every tween of the target; returns how many were running.
  static int Kill(const TweenTarget* target, bool complete = false);
  static bool IsTweening(const TweenTarget* target);
  static int ActiveCount();
  // Advances every tween (run by the frame loop; tests may call it with their own step).
  static void Update(int64_t deltaMicros);
  static void KillAll();

 private:
  // Moves one axis of the local position, keeping the other two.
  static TweenPtr LocalMoveAxis(RectTransform* rect, float Vector3::*axis, float to, double duration, bool snapping);
  static TweenPtr Add(const TweenTarget* target, double duration, std::function<void()> capture,
                      std::function<void(float)> apply);
};

}  // namespace engine
