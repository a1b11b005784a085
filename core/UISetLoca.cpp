#include "core/UISetLoca.h"

#include "core/Balancing.h"
#include "core/Helpers.h"
#include "engine/Text.h"

namespace com::ondrel::Velmora {

void UISetLoca::Awake() {
  if (!text) text = GetComponent<engine::Text>();
}

void UISetLoca::OnEnable() {
  if (!text) return;
  // Without a tuning record the built-in switch applies: payments on except on iOS.
  const bool paymentEnabled = Balancing::Instance ? Balancing::Instance->IsPaymentEnabled()
                                                  : !Scripts::Helpers::IsIosDevice();
  text->text = Scripts::Helpers::GetLocalizedString(paymentEnabled ? locaKey : locaKey + ".IOS");
}

}  // namespace com::ondrel::Velmora
