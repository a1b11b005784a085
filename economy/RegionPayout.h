// The payout catalogue of one language or region, and one payout option in it. Rows of the
// tuning list Balancing::Payouts; two options are the same option when type and value match.
#pragma once

#include <string>
#include <vector>

#include "economy/PayoutType.h"
#include "platform/JsonRecord.h"

namespace com::ondrel::Velmora::Payout {

class PayoutData {
 public:
  std::string Name;
  PayoutType Type = PayoutType::Amazon;
  int Value = 0;
  float DiamondsToCash = 100;
  float DiamondsToCashSale = 0;
  bool IsHotDealInSale = false;
  bool IsMissed = false;
  std::string CurrencySymbol = "€";

  bool operator==(const PayoutData& other) const {
    return Type == other.Type && Value == other.Value;
  }

  // The price in diamonds now: the sale price while a payout sale runs and the option has one.
  int GetDiamondPrice() const;
  // Value times the sale or the normal rate in 32-bit floats, rounded up.
  int GetDiamondPrice(bool isSale) const;
  // A payout sale is advertised now and DiamondsToCashSale is above 0.
  bool IsInSale() const;
};

VELMORA_JSON_RECORD(PayoutData, Name, Type, Value, DiamondsToCash, DiamondsToCashSale,
                    IsHotDealInSale, IsMissed, CurrencySymbol)

class RegionPayout {
 public:
  std::string Language = "German (Germany)";
  std::string LanguageCode = "de-DE";
  std::string Region = "Germany";
  std::string RegionCode = "DE";
  int MinPayValue = 500;
  std::vector<PayoutData> PayoutDatas;
};

VELMORA_JSON_RECORD(RegionPayout, Language, LanguageCode, Region, RegionCode, MinPayValue,
                    PayoutDatas)

}  // namespace com::ondrel::Velmora::Payout
