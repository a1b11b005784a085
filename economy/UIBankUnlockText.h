// The bank's progress text towards the first diamond card: the coins so far of the coin-bar
// maximum, moved ahead by a right answer until the server's figure arrives.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class Text;
}

namespace ScriptableObjects::Variables {
class BoolVariable;
class IntVariable;
}  // namespace ScriptableObjects::Variables

namespace com::ondrel::Velmora {
class Currency;
}

namespace com::ondrel::Velmora::UI {

class UIBankUnlockText : public engine::Component {
 public:
  engine::Text* unlockText = nullptr;
  ::ScriptableObjects::Variables::IntVariable* maxCoinFillbarAmount = nullptr;
  Currency* coins = nullptr;
  std::string locaText = "Bank.Unlock";
  ::ScriptableObjects::Variables::BoolVariable* isBoostActive = nullptr;
  int coinValue = 0;

  void SetFillbarText();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora::UI
