// Switches its own object off while payments are disabled, so payout objects disappear then.
#pragma once

#include "engine/Component.h"

namespace com::ondrel::Velmora::UI {

class UIHidePayoutObject : public engine::Component {
 protected:
  void OnEnable() override;
};

}  // namespace com::ondrel::Velmora::UI
