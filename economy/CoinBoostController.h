// The intro coin boost: on while a new player goes through the intro boost screen and the
// tutorial (quiz coins are multiplied then), off once the coins reach the coin-bar maximum.
// The flag is stored under its own name.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

namespace ScriptableObjects::Variables {
class BoolVariable;
class IntVariable;
}  // namespace ScriptableObjects::Variables

namespace com::ondrel::Velmora {
class Currency;
}

namespace com::ondrel::Velmora::Scripts {

class CoinBoostController : public engine::Component {
 public:
  ::ScriptableObjects::Variables::BoolVariable* isBoostModeActive = nullptr;
  Currency* coins = nullptr;
  ::ScriptableObjects::Variables::IntVariable* maxCoinFillbarAmount = nullptr;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;

 private:
  void ApplyCoinRule(int coinAmount);
  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora::Scripts
