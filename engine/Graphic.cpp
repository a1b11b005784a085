/*
 * Decides visibility from cheap state first, then multiplies the colour's alpha by that of the
 * groups: 0.5 times 0.001 counts as invisible.
 */
#include "engine/Graphic.h"

#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/RectTransform.h"

namespace engine {

bool Graphic::Visible() const {
  if (!IsActiveAndEnabled()) return false;
  if (!Canvas::IsDrawn(GetGameObject())) return false;
  return color.a * CanvasGroup::EffectiveAlpha(GetGameObject()) > 0.001f;
}

RectTransform* Graphic::GetRectTransform() const { return GetComponent<RectTransform>(); }

}  // namespace engine
