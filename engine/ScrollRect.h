// A scroll view: a content rectangle moved inside a viewport. The normalised position runs
// from 0 to 1 on each axis (1 is the top for the vertical axis) and reports every change.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Vector.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component {
 public:
  RectTransform* content = nullptr;
  bool horizontal = true;
  bool vertical = true;
  Vector2 velocity;
  Event<Vector2> onValueChanged;

  Vector2 NormalizedPosition() const { return position_; }
  // Moves the view; reports the new position when it changed.
  void SetNormalizedPosition(Vector2 p);
  float HorizontalNormalizedPosition() const { return position_.x; }
  void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, position_.y}); }
  float VerticalNormalizedPosition() const { return position_.y; }
  void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({position_.x, y}); }
  void StopMovement() { velocity = {}; }

 private:
  Vector2 position_{0, 1};
};

}  // namespace engine
