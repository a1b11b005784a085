// The intro screen's coin bar: fades in, then fills up once to show the player the goal.
#pragma once

#include "engine/Component.h"

namespace engine {
class CanvasGroup;
}

namespace ScriptableObjects::Variables {
class BoolVariable;
}

namespace com::ondrel::Velmora::UI {

class UICoinFillBar;

class UICoinFillBarIntro : public engine::Component {
 public:
  UICoinFillBar* uiCoinFillBar = nullptr;
  engine::CanvasGroup* uiCoinFillBarCanvasGroup = nullptr;
  ::ScriptableObjects::Variables::BoolVariable* isBoostActive = nullptr;

 protected:
  void Awake() override;
  void OnEnable() override;
};

}  // namespace com::ondrel::Velmora::UI
