// Activates every direct child of its object each time it is shown, so authored screens can keep
// their pieces switched off in the editor.
#pragma once

#include "engine/Component.h"

namespace com::ondrel::Velmora {

class UIEnableAllChildren : public engine::Component {
 protected:
  void OnEnable() override;
};

}  // namespace com::ondrel::Velmora
