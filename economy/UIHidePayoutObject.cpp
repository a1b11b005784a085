#include "economy/UIHidePayoutObject.h"

#include "core/Balancing.h"
#include "core/Helpers.h"
#include "engine/GameObject.h"

namespace com::ondrel::Velmora::UI {

void UIHidePayoutObject::OnEnable() {
  // Without tuning values the built-in switch holds: payments off on iOS only.
  const bool paymentEnabled =
      Balancing::Instance ? Balancing::Instance->IsPaymentEnabled() : !Scripts::Helpers::IsIosDevice();
  GetGameObject().SetActive(paymentEnabled);
}

}  // namespace com::ondrel::Velmora::UI
