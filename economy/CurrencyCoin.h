// The coins: earned in quizzes and offers, spent on categories, refills and the converter.
#pragma once

#include "economy/Currency.h"

namespace com::ondrel::Velmora {

class CurrencyCoin : public Currency {
 public:
  CurrencyCoin() : Currency(CurrencyType::Coin) {}

  // OutOfCoins on the bank screen's bank tab (or with no tab), NotEnoughCoins elsewhere; while
  // payments are off the record becomes a plain notice whose button only closes it.
  void ShowNotEnoughCurrencyFeedback() const override;
};

}  // namespace com::ondrel::Velmora
