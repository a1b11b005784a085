/*
 * Turns a server figure into the balance to hold locally: Apply drops unreported figures, Target
 * subtracts the rewards still waiting, and HeldBack adds those up afresh on each call, so nothing
 * is stored here.
 */
#include "economy/ServerBalance.h"

#include <algorithm>

#include "economy/Currency.h"
#include "economy/DailyRewardController.h"
#include "economy/Reward.h"
#include "ui/InappNotificationController.h"

namespace com::ondrel::Velmora {

namespace {
RewardType RewardTypeOf(CurrencyType type) {
  switch (type) {
    case CurrencyType::Coin:
      return RewardType::Coins;
    case CurrencyType::Diamond:
      return RewardType::Diamonds;
    case CurrencyType::Energy:
      return RewardType::Energy;
    case CurrencyType::DepotCoin:
      break;
  }
  return RewardType::None;
}
}  // namespace

int64_t ServerBalance::HeldBack(CurrencyType type) {
  const RewardType rewardType = RewardTypeOf(type);
  // Depot coins have no matching reward type, so nothing is held back for them.
  if (rewardType == RewardType::None) return 0;
  int64_t held =
      Notification::InappNotificationController::GetSumOfPendingNotificationRewardsByType(
          rewardType);
  // A negative pending count adds nothing.
  if (type == CurrencyType::Coin && Scripts::DailyRewardController::Instance)
    held += std::max(Scripts::DailyRewardController::Instance->PendingRewardCoins(), 0);
  return held;
}

// With a figure of 500, 70 held back and 10 not yet shown, the target is 420; a figure of 30 would
// give 0.
int64_t ServerBalance::Target(CurrencyType type, int64_t serverFigure, int64_t notYetShown) {
  // Once the banners have paid, the balance is the server's figure: within the server's cap.
  return std::max<int64_t>(serverFigure - HeldBack(type) - notYetShown, 0);
}

bool ServerBalance::Apply(Currency& currency, int64_t serverFigure, int64_t notYetShown) {
  // Past this check the result is SyncWithServer's own.
  if (serverFigure == -1) return false;
  return currency.SyncWithServer(Target(currency.Type(), serverFigure, notYetShown));
}

}  // namespace com::ondrel::Velmora
