// The coins a rewarded invite earns, as a "+50" label.
#pragma once

#include "engine/Component.h"

namespace engine {
class Text;
}

namespace com::ondrel::Velmora::UI {

class UIShareReward : public engine::Component {
 public:
  engine::Text* rewardAmountText = nullptr;

 protected:
  void OnEnable() override;
};

}  // namespace com::ondrel::Velmora::UI
