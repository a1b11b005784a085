// Base of every drawable screen element (image, raw image, text): a float RGBA colour and
// whether taps stop at it. Visible() tells whether a person would see it now.
#pragma once

#include "engine/Component.h"
#include "engine/TweenTarget.h"
#include "engine/Vector.h"

namespace engine {

class RectTransform;

class Graphic : public Component, public TweenTarget {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  // Enabled, active in the tree, under drawn canvases and not fully transparent.
  bool Visible() const;
  RectTransform* GetRectTransform() const;
};

}  // namespace engine
