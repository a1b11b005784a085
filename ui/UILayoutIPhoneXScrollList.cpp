#include "ui/UILayoutIPhoneXScrollList.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "ui/UINotchHelper.h"

namespace com::ondrel::Scripts {

void UILayoutIPhoneXScrollList::Awake() {
  scrollRect = GetComponent<engine::ScrollRect>();
  if (!scrollRect || !UINotchHelper::HasNotch()) return;
  auto* rect = scrollRect->GetComponent<engine::RectTransform>();
  if (!rect) return;
  // Both edges move even when a factor is zero (a zero move).
  engine::Vector2 p = rect->AnchoredPosition();
  p.y -= 44 * offsetFactorTop;
  rect->SetAnchoredPosition(p);
  engine::Vector2 o = rect->OffsetMin();
  o.y += 44 * offsetFactorBottom;
  rect->SetOffsetMin(o);
}

}  // namespace com::ondrel::Scripts
