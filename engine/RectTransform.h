// The layout rectangle of a screen element: anchored position (2-D and 3-D), local scale,
// width and height, pivot and edge offsets. Positions are in layout units relative to the
// parent rectangle; the world position adds up the local positions along the object tree.
#pragma once

#include "engine/Component.h"
#include "engine/TweenTarget.h"
#include "engine/Vector.h"

namespace engine {

class RectTransform : public Component, public TweenTarget {
 public:
  Vector2 AnchoredPosition() const { return {position_.x, position_.y}; }
  void SetAnchoredPosition(Vector2 p) { position_.x = p.x, position_.y = p.y; }
  Vector3 AnchoredPosition3D() const { return position_; }
  void SetAnchoredPosition3D(Vector3 p) { position_ = p; }
  // The anchored position is the local position: every rectangle is anchored at its parent's centre.
  Vector3 LocalPosition() const { return position_; }
  void SetLocalPosition(Vector3 p) { position_ = p; }
  Vector3 Position() const;
  void SetPosition(Vector3 world);

  Vector3 LocalScale() const { return scale_; }
  void SetLocalScale(Vector3 s) { scale_ = s; }

  float Width() const { return width_; }
  float Height() const { return height_; }
  void SetWidth(float w) { width_ = w; }
  void SetHeight(float h) { height_ = h; }
  void SetSize(float w, float h) { width_ = w, height_ = h; }

  Vector2 Pivot() const { return pivot_; }
  void SetPivot(Vector2 p) { pivot_ = p; }
  // Offsets of the lower-left and upper-right edges.
  Vector2 OffsetMin() const { return offsetMin_; }
  void SetOffsetMin(Vector2 o) { offsetMin_ = o; }
  Vector2 OffsetMax() const { return offsetMax_; }
  void SetOffsetMax(Vector2 o) { offsetMax_ = o; }

  // The rectangle of the nearest parent object that has one, or nullptr.
  RectTransform* ParentRect() const;
  // Whether a world point lies inside the rectangle (pivot-relative, scale ignored).
  bool Contains(Vector2 worldPoint) const;

 private:
  Vector3 position_;
  Vector3 scale_ = Vector3::One();
  float width_ = 100;
  float height_ = 100;
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 offsetMin_;
  Vector2 offsetMax_;
};

}  // namespace engine
