/*
 * Checks the shift on enabling and on each tuning update, with isFixed remembering whether it is
 * applied.
 */
#include "ui/UINavButtonOffset.h"

#include "core/Balancing.h"
#include "engine/RectTransform.h"

namespace com::ondrel::Velmora::UI {

void UINavButtonOffset::OnEnable() {
  subscription_ = Balancing::OnBalancingUpdated.Subscribe([this] { ApplyOffset(); });
  ApplyOffset();
}

void UINavButtonOffset::OnDisable() { subscription_.Reset(); }

void UINavButtonOffset::ApplyOffset() {
  if (!Balancing::Instance) return;
  // Goes on only when both are equal: payments off and unshifted adds the offset, payments on and
  // shifted takes it away. Repeated updates therefore do not add up.
  if (Balancing::Instance->IsPaymentEnabled() != isFixed) return;
  auto* rect = GetComponent<engine::RectTransform>();
  if (!rect) return;
  const engine::Vector3 p = rect->Position();
  const engine::Vector3 d{offest.x, offest.y, 0};
  rect->SetPosition(isFixed ? p - d : p + d);
  isFixed = !isFixed;
}

}  // namespace com::ondrel::Velmora::UI
