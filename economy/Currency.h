// A currency of the game (coins, diamonds, energy, depot coins): its current amount and the
// class-wide change event. The run has one shared object per currency type; components hold
// plain pointers to it. The server is authoritative: amounts are never saved on the device.
#pragma once

#include <cstdint>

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
  CurrencyType CurrentCurrencyType() const { return type_; }
  int Amount() const { return amount_; }

  // Energy only: whole seconds until the next energy point while energy regenerates, else 0.
  // Written by the energy regeneration alone.
  int RefillInSeconds = 0;

  // Adds value (held at the int limits rather than wrapping) and raises OnAmountChanged with
  // the change that was applied.
  void UpdateAmount(int value);
  void Add(int value) { UpdateAmount(value); }
  // False (amount unchanged, no event, the currency's not-enough dialog opens) when the amount
  // would go below 0; otherwise subtracts and raises OnAmountChanged. 0 succeeds.
  bool Remove(int value);
  // True when the amount covers value; opens nothing.
  bool IsAmountEnough(int value) const;
  // True at 0; with showFeedback the not-enough dialog opens then.
  bool IsEmpty(bool showFeedback) const;
  // Coins: OutOfCoins on the bank screen's bank tab (or no tab), NotEnoughCoins elsewhere, the
  // record turned into a plain notice while payments are off. Diamonds: NotEnoughDiamonds.
  // Depot coins: NotEnoughCoins. Energy: nothing.
  void ShowNotEnoughCurrencyFeedback() const;

  // A figure the server reports: sets the amount to it (held at 0 and the int limits) and
  // raises OnAmountChanged with the difference, 0 included. A figure of -1 is "not reported"
  // and changes nothing. Never opens a dialog. True when the figure was taken.
  bool SyncWithServer(int64_t serverValue);

 private:
  CurrencyType type_;
  int amount_ = 0;
};

}  // namespace com::ondrel::Velmora
