// Drives the coin bar from the coins and the coin-bar maximum: the true share when enabled and
// on every coin change, a preview after a right answer, and the boost look from the boost flag.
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

namespace com::ondrel::Velmora::UI {

class UICoinFillBar;

class UICoinFillBarControl : public engine::Component {
 public:
  static constexpr double TweenSeconds = 1.0;
  static constexpr double AnswerPreviewDelaySeconds = 2.0;

  ::ScriptableObjects::Variables::BoolVariable* isBoostActive = nullptr;
  UICoinFillBar* uiCoinFillBar = nullptr;
  Currency* coins = nullptr;
  ::ScriptableObjects::Variables::IntVariable* maxCoinFillbarAmount = nullptr;

  // The coins' share of the maximum, not clamped; a maximum of 0 or less shows a full bar.
  float ConvertCoinToCoinBoostBarFillAmount(int value) const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void TweenTo(float to, double delay = 0);
  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora::UI
