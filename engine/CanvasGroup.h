// Group opacity and input switch of a screen element and everything below it.
#pragma once

#include "engine/Component.h"
#include "engine/TweenTarget.h"

namespace engine {

class CanvasGroup : public Component, public TweenTarget {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  // Product of the alphas of the enabled groups on this object and its parents.
  static float EffectiveAlpha(const GameObject& object);
  // False when an enabled group on the way up is not interactable or lets taps through.
  static bool AllowsInput(const GameObject& object);
};

}  // namespace engine
