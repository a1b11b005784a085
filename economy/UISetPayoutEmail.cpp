/*
 * Reads the address once per enabling, so a later change shows only after the next; without a text
 * component it does nothing.
 */
#include "economy/UISetPayoutEmail.h"

#include "economy/PayoutController.h"
#include "engine/Text.h"

namespace com::ondrel::Velmora::UI {

void UISetPayoutEmail::OnEnable() {
  if (auto* text = GetComponent<engine::Text>()) text->text = Scripts::PayoutController::PayoutEmail();
}

}  // namespace com::ondrel::Velmora::UI
