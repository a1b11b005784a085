/*
 * Two inputs feed one lock: the end of editing goes through ValidateMail, which refreshes eMail
 * and isValidEmail, while a toggle change goes straight to CheckButtonReady. Both end in the same
 * test of toggle and validity.
 */
#include "economy/UIValidEmailAnsToggleUnlocksButton.h"

#include "core/Helpers.h"
#include "economy/PayoutController.h"
#include "engine/Button.h"
#include "engine/InputField.h"
#include "engine/Toggle.h"

namespace com::ondrel::Velmora::UI {

void UIValidEmailAnsToggleUnlocksButton::OnEnable() {
  if (inputField)
    subscriptions_ +=
        inputField->onEndEdit.Subscribe([this](const std::string& mail) { OnEmailEndEdit(mail); });
  if (toggle) subscriptions_ += toggle->onValueChanged.Subscribe([this](bool isSet) { OnToggleClicked(isSet); });
  eMail.clear();
  if (toggle) toggle->SetIsOn(false);
  // Recomputes isValidEmail and the button for the empty address, so no result is left from the
  // last showing.
  ValidateMail(eMail);
}

void UIValidEmailAnsToggleUnlocksButton::OnDisable() { subscriptions_.Clear(); }

void UIValidEmailAnsToggleUnlocksButton::ValidateMail(const std::string& mail) {
  eMail = mail;
  isValidEmail = Scripts::Helpers::ValidateMail(mail);
  if (isValidEmail && writePayoutEmail) Scripts::PayoutController::SetPayoutEmail(mail);
  CheckButtonReady();
}

void UIValidEmailAnsToggleUnlocksButton::CheckButtonReady() {
  // A missing toggle counts as off and keeps the button locked.
  if (button) button->interactable = toggle && toggle->IsOn() && isValidEmail;
}

void UIValidEmailAnsToggleUnlocksButton::OnToggleClicked(bool) { CheckButtonReady(); }

}  // namespace com::ondrel::Velmora::UI
