/*
 * Turns the end of editing into one check in ValidateMail, which sets eMail, isValid and the
 * button's lock together. A single subscription, held from enabling to disabling, drives it.
 */
#include "economy/UIValidEmailUnlocksButton.h"

#include "core/Helpers.h"
#include "economy/PayoutController.h"
#include "engine/Button.h"
#include "engine/InputField.h"

namespace com::ondrel::Velmora::UI {

void UIValidEmailUnlocksButton::OnEnable() {
  if (inputField)
    endEdit_ = inputField->onEndEdit.Subscribe([this](const std::string& mail) { OnEmailEndEdit(mail); });
  eMail.clear();
  ValidateMail(eMail);
}

void UIValidEmailUnlocksButton::OnDisable() { endEdit_.Reset(); }

void UIValidEmailUnlocksButton::ValidateMail(const std::string& mail) {
  // OnEnable passes eMail itself, in which case this self-assignment leaves it unchanged.
  eMail = mail;
  isValid = Scripts::Helpers::ValidateMail(mail);
  SetButtonReady(isValid);
  if (isValid && writePayoutEmail) Scripts::PayoutController::SetPayoutEmail(mail);
}

void UIValidEmailUnlocksButton::SetButtonReady(bool isReady) {
  if (button) button->interactable = isReady;
}

}  // namespace com::ondrel::Velmora::UI
