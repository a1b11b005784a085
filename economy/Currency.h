// A currency of the game (coins, diamonds, energy, depot coins): its current amount and the
// class-wide change event. Each currency is its own kind (CurrencyCoin, CurrencyDiamond,
// CurrencyEnergy, CurrencyDepotCoin) with its own not-enough dialog. The run has one shared
// object per currency type; components hold plain pointers to it. The server is authoritative:
// amounts are never saved on the device.
#pragma once

#include <cstdint>
#include <memory>

#include "economy/CurrencyType.h"
#include "engine/Event.h"

namespace com::ondrel::Velmora {

class Currency {
 public:
  virtual ~Currency() = default;
  Currency(const Currency&) = delete;
  Currency& operator=(const Currency&) = delete;

  // The run's shared object of the type; reset with the app's static state.
  static Currency& GetShared(CurrencyType type);
  // A new object of the type's own kind, at 0.
  static std::unique_ptr<Currency> Create(CurrencyType type);

  // (currency type, new amount, signed change) after every change of an amount.
  static engine::Event<CurrencyType, int, int> OnAmountChanged;
  // True while OnAmountChanged is raised for a correction to a server figure: the balance was
  // behind or ahead of the server's, nothing was earned or spent by it.
  static bool IsServerCorrection();

  CurrencyType Type() const { return type_; }
  CurrencyType CurrentCurrencyType() const { return type_; }
  int Amount() const { return amount_; }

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
  // Opens the currency's not-enough dialog; each currency answers with its own.
  virtual void ShowNotEnoughCurrencyFeedback() const {}

  // A figure the server reports: sets the amount to it (held at 0 and the int limits) and
  // raises OnAmountChanged with the difference, 0 included. A figure of -1 is "not reported"
  // and changes nothing. Never opens a dialog. True when the figure was taken.
  bool SyncWithServer(int64_t serverValue);

 protected:
  // Each kind of currency gives its type when it is made.
  explicit Currency(CurrencyType type) : type_(type) {}

 private:
  CurrencyType type_;
  int amount_ = 0;
};

}  // namespace com::ondrel::Velmora
