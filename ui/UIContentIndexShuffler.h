// Shuffles the order of its children once, when it starts (offer rows shown in a fresh order).
#pragma once

#include "engine/Component.h"

namespace com::ondrel::Velmora::UI {

class UIContentIndexShuffler : public engine::Component {
 protected:
  void Start() override;
};

}  // namespace com::ondrel::Velmora::UI
