#include "economy/RegionPayout.h"

#include <cmath>

#include "economy/SalesController.h"

namespace com::ondrel::Velmora::Payout {

bool PayoutData::IsInSale() const {
  const Sale* sale = Scripts::SalesController::GetActiveSale();
  return sale && sale->SaleType == Sale::Type::Payouts && DiamondsToCashSale > 0;
}

int PayoutData::GetDiamondPrice(bool isSale) const {
  // The product is taken in 32-bit floats, as the price is shown.
  const float price = static_cast<float>(Value) * (isSale ? DiamondsToCashSale : DiamondsToCash);
  return static_cast<int>(std::ceil(price));
}

int PayoutData::GetDiamondPrice() const { return GetDiamondPrice(IsInSale()); }

}  // namespace com::ondrel::Velmora::Payout
