/*
 * Adjusts its own rectangle for the notch in two steps, top before bottom.
 */
#include "ui/UILayoutIPhoneXRectTransform.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "ui/UINotchHelper.h"

namespace com::ondrel::Scripts {

void UILayoutIPhoneXRectTransform::Awake() {
  rectTransform = GetComponent<engine::RectTransform>();
  if (!rectTransform || !UINotchHelper::HasNotch()) return;
  if (offsetFactorTop != 0) {
    engine::Vector2 p = rectTransform->AnchoredPosition();
    p.y -= 44 * offsetFactorTop;
    rectTransform->SetAnchoredPosition(p);
  }
  if (offsetFactorBottom != 0) {
    // Read after the top move, which shifts both edges: with factors 1 and 2 the bottom edge ends
    // at -44 + 88 = 44 above its old place.
    engine::Vector2 o = rectTransform->OffsetMin();
    o.y += 44 * offsetFactorBottom;
    rectTransform->SetOffsetMin(o);
  }
}

}  // namespace com::ondrel::Scripts
