// Picks the one weekly sale the game advertises now (banner, ribbons, payout prices, coin bar)
// from the tuning rows, and tells whether the player already owns what a sale offers.
#pragma once

#include "economy/Sale.h"
#include "engine/Component.h"

namespace com::ondrel::Velmora::Scripts {

class SalesController : public engine::Component {
 public:
  // The names a Robo sale's SaleContent gives the robo upgrade levels.
  static constexpr const char* RoboUpgradeLevel1 = "RoboUpgradeLevel1";
  static constexpr const char* RoboUpgradeLevel2 = "RoboUpgradeLevel2";
  static constexpr const char* RoboUpgradeLevel3 = "RoboUpgradeLevel3";

  // The first ready row whose window is active now (rows whose item the player owns are passed
  // over unless ShowSalesForPurchasedItems); none without tuning values or during the first-run
  // tutorial. The row lives in Balancing::Instance->Sales.
  static Sale* GetActiveSale();
  // The robo level, or the quiz category (any state but Locked), that the sale offers is owned;
  // a payout sale never is.
  static bool HasItemInSale(const Sale& sale);
};

}  // namespace com::ondrel::Velmora::Scripts
