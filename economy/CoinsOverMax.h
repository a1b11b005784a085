// The coin bar's tap: below the coin-bar maximum it leads to the earn-coins screen, at or above
// it to the bank. Nothing happens during a quiz.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class Button;
}

namespace ScriptableObjects::Variables {
class IntVariable;
}

namespace com::ondrel::Velmora {
class Currency;
}

class CoinsOverMax : public engine::Component {
 public:
  com::ondrel::Velmora::Currency* coins = nullptr;
  ::ScriptableObjects::Variables::IntVariable* maxCoinFillbarAmount = nullptr;
  // The button whose tap runs the action, when the scene gives one.
  engine::Button* button = nullptr;

  void DoActionIfMaxReachedOrNot();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscription tap_;
};
