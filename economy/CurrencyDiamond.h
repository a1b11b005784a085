// The diamonds: made by the converter from coins and paid out as vouchers.
#pragma once

#include "economy/Currency.h"

namespace com::ondrel::Velmora {

class CurrencyDiamond : public Currency {
 public:
  CurrencyDiamond() : Currency(CurrencyType::Diamond) {}

  // NotEnoughDiamonds.
  void ShowNotEnoughCurrencyFeedback() const override;
};

}  // namespace com::ondrel::Velmora
