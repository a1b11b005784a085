// The plain balance labels of the screens: each shows the amount of one shared currency in the
// text on its own object and follows every change of that currency while enabled. The energy
// label adds "/" and the energy cap and reports when the energy runs out.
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
  // The energy controller's cap, or the tuning's standard cap before it has one.
  static int EnergyCap();

 protected:
  // The amount over the energy cap ("7/10").
  std::string Format(int amount) const override {
    return std::to_string(amount) + "/" + std::to_string(EnergyCap());
  }
  // Every change that ends at 0 tags the player for pushes and is tracked.
  void HandleOnAmountChanged(int value) override;
};

}  // namespace com::ondrel::Velmora
