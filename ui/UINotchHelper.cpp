/*
 * Picks the edge by the pivot: 1 or more means top, 0 or less bottom, and a pivot in between
 * leaves the element alone.
 */
#include "ui/UINotchHelper.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace com::ondrel::Scripts {

// Width and height are compared in this order, so a landscape 2436 x 1125 does not count.
bool UINotchHelper::HasNotch() {
  return engine::Application::Platform() == engine::RuntimePlatform::IPhonePlayer &&
         engine::Application::ScreenWidth() == 1125 && engine::Application::ScreenHeight() == 2436;
}

void UINotchHelper::Awake() {
  if (!HasNotch()) return;
  auto* rect = GetComponent<engine::RectTransform>();
  if (!rect) return;
  engine::Vector3 p = rect->AnchoredPosition3D();
  if (rect->Pivot().y >= 1) {
    // With the default -44 and a y of -20, the incremental mode gives -64, the other -44.
    p.y = isIncrementalOffset ? p.y + static_cast<float>(offsetTop) : static_cast<float>(offsetTop);
  } else if (rect->Pivot().y <= 0) {
    // The bottom offset is taken away when incremental, not added as at the top.
    const float d = static_cast<float>(offsetBottom) * offsetFactor;
    p.y = isIncrementalOffset ? p.y - d : d;
  } else {
    return;
  }
  rect->SetAnchoredPosition3D(p);
}

}  // namespace com::ondrel::Scripts
