// Shows the stored payout e-mail in the text on its own object whenever it is enabled.
#pragma once

#include "engine/Component.h"

namespace com::ondrel::Velmora::UI {

class UISetPayoutEmail : public engine::Component {
 protected:
  void OnEnable() override;
};

}  // namespace com::ondrel::Velmora::UI
