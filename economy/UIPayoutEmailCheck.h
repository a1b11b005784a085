// Base of the e-mail widgets of the payout e-mail dialog: the address the player typed last and
// whether it is a valid e-mail address, which the payout request sends.
#pragma once

#include <string>

#include "engine/Component.h"

namespace com::ondrel::Velmora::UI {

class UIPayoutEmailCheck : public engine::Component {
 public:
  // The last validated address when it is valid, else the empty text.
  virtual std::string ValidatedEmail() const = 0;
};

}  // namespace com::ondrel::Velmora::UI
