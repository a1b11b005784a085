// The depot coins: the server's converter coins, shown as they are.
#pragma once

#include "economy/Currency.h"

namespace com::ondrel::Velmora {

class CurrencyDepotCoin : public Currency {
 public:
  CurrencyDepotCoin() : Currency(CurrencyType::DepotCoin) {}

  // NotEnoughCoins.
  void ShowNotEnoughCurrencyFeedback() const override;
};

}  // namespace com::ondrel::Velmora
