// Credits the partner transactions the backend reports in its finished-offer list ("offer/list"):
// every new transaction gets its local effect and its reward banner, and the four balances are
// set to the server's figures less the rewards the player has not been shown yet.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "offers/FinishedOfferData.h"
#include "offers/OfferwallEntry.h"
#include "platform/DateTime.h"
#include "platform/Json.h"
#include "platform/JsonRecord.h"

namespace com::ondrel::Velmora {
class Currency;
}

namespace com::ondrel::Velmora::Offerwall {

class OfferwallController : public engine::Component {
 public:
  // Tuning row: the coin reward an earn-coins entry advertises, as the file writes it (">500").
  struct OfferwallEntryReward {
    Offerwall::OfferwallEntry OfferwallEntry = Offerwall::OfferwallEntry::None;
    std::string Reward;
  };

  static OfferwallController* Instance;

  // False at launch; true once the first finished-offer answer has been handled. Never reset.
  static bool LoadedInitialFinishedOffers;
  // Raised at the end of every handled finished-offer answer: (pending coins, diamonds and
  // energy together were above 0 once the transactions were counted).
  static engine::Event<bool> OnReceiveReward;
  // Raised once for every transaction that is handled, before it is remembered.
  static engine::Event<const Payout::FinishedOfferData&> OnFinishedOfferReceived;

  // The shared currencies corrected and paid into; the run's shared objects unless set.
  Currency* coins = nullptr;
  Currency* energy = nullptr;
  Currency* diamonds = nullptr;
  Currency* depotCoins = nullptr;

  // Unless the install is unregistered (server user id -9999), asks the backend for the
  // finished-offer list and stamps the device time of the check.
  void CheckFinishedOffers();
  // Takes the data object of an "offer/list" answer: credits the new transactions of
  // "transactions", corrects the balances from "user" when present, queues the reward banners,
  // raises OnReceiveReward and sets LoadedInitialFinishedOffers.
  void ReceivedFinishedOffers(const platform::JsonValue& jsonFinishedOffers);

  // An offerwall or survey transaction arrived since the last energy-refilled dialog.
  bool FinishedAppOrOfferwallOffer() const { return finishedAppOrOfferwallOffer_; }
  void HasFinishedOffer() { finishedAppOrOfferwallOffer_ = true; }

  // Device time of the last check; unset before the first.
  platform::DateTime LastFinishedOffersCheck() const { return lastCheck_; }
  // Rewards counted in but not yet shown (coins may go below zero).
  int PendingCoins() const { return currentRewardCoinsAmount_; }
  int PendingDiamonds() const { return currentRewardGoldAmount_; }
  int PendingEnergy() const { return currentRewardEnergyAmount_; }
  // Transactions remembered since launch, in arrival order.
  const std::vector<Payout::FinishedOfferData>& FinishedOffers() const { return finishedOffers_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // Key to summed amount, iterated in the order the keys were first added.
  using Counts = std::vector<std::pair<std::string, int>>;

  void HandleTransaction(const platform::JsonValue& json, int& dailyRewardTotal);
  void ApplyTypeEffect(const Payout::FinishedOfferData& offer, int& dailyRewardTotal);
  void SyncBalances(const platform::JsonValue& user, int dailyRewardTotal);
  void GiveUserReward();
  void ReduceUserCoins();
  void LogFinishedOfferwallOffer();

  std::vector<Payout::FinishedOfferData> finishedOffers_;
  Counts rewardDict_;
  Counts rewardedDailyTaskDict_;
  Counts rewardedVideoEnergyDict_;
  Counts rewardedOfferwallEnergyDict_;
  int currentRewardCoinsAmount_ = 0;
  int currentRewardGoldAmount_ = 0;
  int currentRewardEnergyAmount_ = 0;
  bool finishedAppOrOfferwallOffer_ = false;
  platform::DateTime lastCheck_;
  engine::Subscriptions subscriptions_;
};

VELMORA_JSON_RECORD(OfferwallController::OfferwallEntryReward, OfferwallEntry, Reward)

}  // namespace com::ondrel::Velmora::Offerwall
