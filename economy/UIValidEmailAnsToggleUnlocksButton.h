// The e-mail field with a consent toggle: the dialog's button unlocks only while the toggle is
// on and the address checked last is valid. A valid address is stored as the payout e-mail
// (when writePayoutEmail is set), whatever the toggle.
#pragma once

#include <string>

#include "economy/UIPayoutEmailCheck.h"
#include "engine/Event.h"

namespace engine {
class Button;
class InputField;
class Toggle;
}  // namespace engine

namespace com::ondrel::Velmora::UI {

class UIValidEmailAnsToggleUnlocksButton : public UIPayoutEmailCheck {
 public:
  engine::Button* button = nullptr;
  engine::InputField* inputField = nullptr;
  engine::Toggle* toggle = nullptr;
  bool writePayoutEmail = true;
  std::string eMail;
  bool isValidEmail = false;

  void ValidateMail(const std::string& mail);
  void OnEmailEndEdit(const std::string& mail) { ValidateMail(mail); }
  void CheckButtonReady();
  void OnToggleClicked(bool isSet);

  std::string ValidatedEmail() const override { return isValidEmail ? eMail : std::string(); }

 protected:
  // Starts from the empty address and the toggle off each time.
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora::UI
