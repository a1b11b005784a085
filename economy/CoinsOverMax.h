// The coin bar's tap: below the coin-bar maximum it leads to the earn-coins screen, at or above
// it to the bank. Nothing happens during a quiz.
#pragma once

#include "engine/Component.h"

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

  void DoActionIfMaxReachedOrNot();

 protected:
  void Awake() override;
};
