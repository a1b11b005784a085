/*
 * Converts between local and world positions by adding up translations along the parent
 * rectangles; objects without a rectangle are skipped.
 */
#include "engine/RectTransform.h"

namespace engine {

RectTransform* RectTransform::ParentRect() const {
  for (GameObject* o = GetGameObject().Parent(); o; o = o->Parent()) {
    if (auto* r = o->GetComponent<RectTransform>()) return r;
  }
  return nullptr;
}

Vector3 RectTransform::Position() const {
  Vector3 p = position_;
  for (RectTransform* r = ParentRect(); r; r = r->ParentRect()) p = p + r->position_;
  return p;
}

void RectTransform::SetPosition(Vector3 world) {
  Vector3 parent;
  if (RectTransform* r = ParentRect()) parent = r->Position();
  // With the parent at world x 30, a world x of 50 stores 20.
  position_ = world - parent;
}

bool RectTransform::Contains(Vector2 worldPoint) const {
  const Vector3 p = Position();
  // Pivot 0.5 and width 100 at x 50 span 0 to 100, edges included.
  const float left = p.x - pivot_.x * width_;
  const float bottom = p.y - pivot_.y * height_;
  return worldPoint.x >= left && worldPoint.x <= left + width_ && worldPoint.y >= bottom &&
         worldPoint.y <= bottom + height_;
}

}  // namespace engine
