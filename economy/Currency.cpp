/*
 * Holds the amounts and funnels their changes through two paths: UpdateAmount for bookings and
 * SyncWithServer for server figures. Both raise the same event, and the correcting flag lets a
 * subscriber tell them apart while it runs. The shared objects are created on first request and
 * dropped when the app's static state is reset, so a reference from GetShared must not be kept
 * across a reset.
 */
#include "economy/Currency.h"

#include <algorithm>
#include <limits>
#include <map>
#include <memory>

#include "economy/CurrencyCoin.h"
#include "economy/CurrencyDepotCoin.h"
#include "economy/CurrencyDiamond.h"
#include "economy/CurrencyEnergy.h"
#include "engine/Statics.h"

namespace com::ondrel::Velmora {

namespace {
// A function-local static is built on first use, so it exists even when another file's static
// initializer asks for a currency.
std::map<CurrencyType, std::unique_ptr<Currency>>& Shared() {
  static std::map<CurrencyType, std::unique_ptr<Currency>> shared;
  return shared;
}

bool correcting = false;

const bool registered = engine::Statics::Register([] {
  Shared().clear();
  correcting = false;
  Currency::OnAmountChanged.Clear();
});

int Saturated(int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(),
                                              std::numeric_limits<int>::max()));
}

}  // namespace

engine::Event<CurrencyType, int, int> Currency::OnAmountChanged;

Currency& Currency::GetShared(CurrencyType type) {
  (void)registered;
  auto& slot = Shared()[type];
  if (!slot) slot = Create(type);
  return *slot;
}

std::unique_ptr<Currency> Currency::Create(CurrencyType type) {
  switch (type) {
    case CurrencyType::Coin:
      return std::make_unique<CurrencyCoin>();
    case CurrencyType::Diamond:
      return std::make_unique<CurrencyDiamond>();
    case CurrencyType::Energy:
      return std::make_unique<CurrencyEnergy>();
    case CurrencyType::DepotCoin:
      // Leaves the switch for the return below, which gives the function a result for values
      // outside the enum too.
      break;
  }
  return std::make_unique<CurrencyDepotCoin>();
}

bool Currency::IsServerCorrection() {
  return correcting;
}

void Currency::UpdateAmount(int value) {
  const int before = amount_;
  // The sum is made in 64 bits and then clamped: 2147483000 plus 1000 gives 2147483647, and the
  // event reports a change of 647.
  amount_ = Saturated(int64_t{amount_} + value);
  // A booking made from inside a correction's event is a booking of its own.
  const bool outer = correcting;
  correcting = false;
  OnAmountChanged.Raise(type_, amount_, amount_ - before);
  correcting = outer;
}

bool Currency::Remove(int value) {
  if (!IsAmountEnough(value)) {
    ShowNotEnoughCurrencyFeedback();
    return false;
  }
  // Negating the lowest int would overflow in 32 bits, so the sign is changed in 64 bits.
  UpdateAmount(Saturated(-int64_t{value}));
  return true;
}

bool Currency::IsAmountEnough(int value) const {
  return int64_t{amount_} - value >= 0;
}

bool Currency::IsEmpty(bool showFeedback) const {
  if (amount_ != 0) return false;
  if (showFeedback) ShowNotEnoughCurrencyFeedback();
  return true;
}

bool Currency::SyncWithServer(int64_t serverValue) {
  if (serverValue == -1) return false;
  const int target = Saturated(std::max<int64_t>(serverValue, 0));
  const int before = amount_;
  amount_ = target;
  const bool outer = correcting;
  correcting = true;
  OnAmountChanged.Raise(type_, amount_, Saturated(int64_t{amount_} - before));
  // Restores the earlier value instead of false, so a correction made inside another one does not
  // end the outer one's mark.
  correcting = outer;
  return true;
}

}  // namespace com::ondrel::Velmora
