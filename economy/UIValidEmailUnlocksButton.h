// The e-mail field of a dialog that unlocks the dialog's button only for a valid address; the
// address is checked when editing ends and, when the scene asks for it, stored as the payout
// e-mail.
#pragma once

#include <string>

#include "economy/UIPayoutEmailCheck.h"
#include "engine/Event.h"

namespace engine {
class Button;
class InputField;
}  // namespace engine

namespace com::ondrel::Velmora::UI {

class UIValidEmailUnlocksButton : public UIPayoutEmailCheck {
 public:
  engine::Button* button = nullptr;
  engine::InputField* inputField = nullptr;
  bool writePayoutEmail = false;
  std::string eMail;
  bool isValid = false;

  // Keeps the address, checks it and unlocks the button exactly when it is valid; a valid one
  // becomes the payout e-mail when writePayoutEmail is set.
  void ValidateMail(const std::string& mail);
  void OnEmailEndEdit(const std::string& mail) { ValidateMail(mail); }
  void SetButtonReady(bool isReady);

  std::string ValidatedEmail() const override { return isValid ? eMail : std::string(); }

 protected:
  // Starts from the empty address each time: the button stays locked until an address is
  // entered again (the field keeps its text).
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscription endEdit_;
};

}  // namespace com::ondrel::Velmora::UI
