// The plain balance labels of the screens: each shows the amount of one shared currency in the
// text on its own object and follows every change of that currency while enabled. The energy
// label adds "/5" and reports when the energy runs out.
#pragma once

#include <string>

#include "economy/Currency.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class Text;
}  // namespace engine

namespace com::ondrel::Velmora {

class SetCurrencyLabel : public engine::Component {
 public:
  engine::Text* text = nullptr;

 protected:
  explicit SetCurrencyLabel(CurrencyType type) : type_(type) {}

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // The label's text for an amount.
  virtual std::string Format(int amount) const { return std::to_string(amount); }
  // Runs after every change of the label's currency, once the new amount is shown.
  virtual void HandleOnAmountChanged(int /*value*/) {}

 private:
  void Show(int amount);

  CurrencyType type_;
  engine::Subscriptions subscriptions_;
};

class SetCurrencyCoin : public SetCurrencyLabel {
 public:
  SetCurrencyCoin() : SetCurrencyLabel(CurrencyType::Coin) {}
};

class SetCurrencyDiamond : public SetCurrencyLabel {
 public:
  SetCurrencyDiamond() : SetCurrencyLabel(CurrencyType::Diamond) {}
};

class SetCurrencyEnergy : public SetCurrencyLabel {
 public:
  SetCurrencyEnergy() : SetCurrencyLabel(CurrencyType::Energy) {}

 protected:
  // The label reads "/5" whatever the energy cap.
  std::string Format(int amount) const override { return std::to_string(amount) + "/5"; }
  // Every change that ends at 0 tags the player for pushes and is tracked.
  void HandleOnAmountChanged(int value) override;
};

}  // namespace com::ondrel::Velmora
