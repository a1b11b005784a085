// An element shown only on notched screens (a filler behind the notch): hidden elsewhere, shown
// at full size where there is a notch.
#pragma once

#include "engine/Component.h"

namespace com::ondrel::Scripts {

class UiLayoutNotchHelper : public engine::Component {
 protected:
  void Awake() override;
};

}  // namespace com::ondrel::Scripts
