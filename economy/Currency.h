// A currency of the game (coins, diamonds, energy): its current amount and the class-wide change
// event. The run has one shared object per currency type; components hold plain pointers to it.
#pragma once

#include "economy/CurrencyType.h"
#include "engine/Event.h"

namespace com::ondrel::Velmora {

class Currency {
 public:
  explicit Currency(CurrencyType type) : type_(type) {}
  Currency(const Currency&) = delete;
  Currency& operator=(const Currency&) = delete;

  // The run's shared object of the type; reset with the app's static state.
  static Currency& GetShared(CurrencyType type);

  // (currency type, new amount, signed change) after every change of an amount.
  static engine::Event<CurrencyType, int, int> OnAmountChanged;

  CurrencyType Type() const { return type_; }
  int Amount() const { return amount_; }

  // Adds without bounds and raises OnAmountChanged.
  void Add(int value);
  // False (amount unchanged, the currency's not-enough dialog opens for coins and diamonds)
  // when the amount would go below 0; otherwise subtracts and raises OnAmountChanged. 0 succeeds.
  bool Remove(int value);
  // True at 0; with showFeedback the not-enough dialog opens then.
  bool IsEmpty(bool showFeedback) const;

 private:
  void ShowNotEnoughFeedback() const;

  CurrencyType type_;
  int amount_ = 0;
};

}  // namespace com::ondrel::Velmora
