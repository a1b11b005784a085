/*
 * Turns the backend's answer about finished offers into balances, notifications and analytics.
 * CheckFinishedOffers asks for the list; ReceivedFinishedOffers then applies the transactions it
 * hasn't seen before, collecting amounts in the currentReward totals and in lists per type, syncs
 * the balances to the server's figures and finally hands out what was collected. The sync must
 * come between the two, since it needs the coin total that GiveUserReward empties. An amount
 * announced by its own notification or dialog is subtracted from its total, so the accumulated
 * notification doesn't show it again.
 */
#include "offers/OfferwallController.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/Balancing.h"
#include "core/GameState.h"
#include "economy/Currency.h"
#include "economy/CurrencyConverterController.h"
#include "economy/DailyRewardController.h"
#include "economy/ServerBalance.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "offers/ActivitiesController.h"
#include "offers/FyberController.h"
#include "offers/ShareController.h"
#include "platform/AnalyticsService.h"
#include "quiz/TutorialController.h"
#include "server/AdjustIoController.h"
#include "server/AnalyticsController.h"
#include "server/FacebookController.h"
#include "server/OneSignalController.h"
#include "server/PreOfferwallServerCommunicationController.h"
#include "server/ResponseFieldReader.h"
#include "ui/FeedbackScreenData.h"
#include "ui/InappNotificationController.h"
#include "ui/UIController.h"
#include "ui/UIFeedbackController.h"

namespace com::ondrel::Velmora::Offerwall {

namespace {

using Notification::InappNotificationController;
using Notification::RewardSource;
using Payout::FinishedOfferData;
using Scripts::Server::ResponseFieldReader;

constexpr const char* kTag = "OfferwallController";

// The flag and both events are static and outlive any one controller, so they are reset along with
// Instance.
const bool registered = engine::Statics::Register([] {
  OfferwallController::Instance = nullptr;
  OfferwallController::LoadedInitialFinishedOffers = false;
  OfferwallController::OnReceiveReward.Clear();
  OfferwallController::OnFinishedOfferReceived.Clear();
});

// Sums stay within int; the backend's figures are trusted only that far.
int Clamped(int64_t value) {
  // The argument is 64 bits wide so that a sum of two ints arrives intact: 2147483647 + 10 becomes
  // 2147483647 instead of overflowing.
  return static_cast<int>(
      std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void AddTo(int& total, int value) {
  total = Clamped(int64_t{total} + value);
}

// A vector of pairs keeps keys in the order they first came, which is also the order in which
// GiveUserReward queues their notifications.
void AddCount(std::vector<std::pair<std::string, int>>& counts, const std::string& key, int value) {
  for (auto& [k, v] : counts) {
    if (k == key) {
      AddTo(v, value);
      return;
    }
  }
  counts.emplace_back(key, value);
}

// Removes the key and returns its total; 0 when it was not there.
int TakeCount(std::vector<std::pair<std::string, int>>& counts, const std::string& key) {
  for (auto it = counts.begin(); it != counts.end(); ++it) {
    if (it->first == key) {
      // Read before the erase, which invalidates the iterator; the return right after it keeps the
      // loop from using that iterator again.
      const int value = it->second;
      counts.erase(it);
      return value;
    }
  }
  return 0;
}

void QueueNotification(RewardSource source, RewardType type, int value, bool paysOnDismiss) {
  InappNotificationController::Notification notification;
  notification.Source = source;
  notification.Reward = std::make_shared<Reward>(type, value);
  notification.PayoutRewardOnDismiss = paysOnDismiss;
  InappNotificationController::ShowInappRewardNotification(std::move(notification));
}

void LogAnalytics(const std::string& name, const char* property, const std::string& value) {
  if (!Scripts::AnalyticsController::Instance) return;
  Scripts::AnalyticsController::Properties properties =
      Scripts::AnalyticsController::Properties::object();
  properties[property] = value;
  Scripts::AnalyticsController::Instance->LogEvent(name, properties);
}

void LogAppEvent(const std::string& name) {
  if (Scripts::FacebookController::Instance)
    Scripts::FacebookController::Instance->LogAppEvent(name);
}

using Attribution = Scripts::AdjustIoController::AttributionEvent;

void TrackAttributionEvent(Attribution attributionEvent) {
  Scripts::AdjustIoController::TrackEvent(attributionEvent);
}

// The limits are inclusive: 4 gives "1-4", 5 and 9 give "5-9", 10 gives "10+".
const char* FriendsInvitedTag(int count) {
  if (count <= 4) return "1-4";
  if (count <= 9) return "5-9";
  return "10+";
}

bool IsOneOf(const std::string& type, std::initializer_list<const char*> names) {
  return std::any_of(names.begin(), names.end(), [&](const char* n) { return type == n; });
}

}  // namespace

OfferwallController* OfferwallController::Instance = nullptr;
bool OfferwallController::LoadedInitialFinishedOffers = false;
engine::Event<bool> OfferwallController::OnReceiveReward;
engine::Event<const FinishedOfferData&> OfferwallController::OnFinishedOfferReceived;

void OfferwallController::Awake() {
  (void)registered;
  Instance = this;
  // Only null pointers are filled, so a currency assigned beforehand stays. The objects are shared
  // and not owned here.
  if (!coins) coins = &Currency::GetShared(CurrencyType::Coin);
  if (!energy) energy = &Currency::GetShared(CurrencyType::Energy);
  if (!diamonds) diamonds = &Currency::GetShared(CurrencyType::Diamond);
  if (!depotCoins) depotCoins = &Currency::GetShared(CurrencyType::DepotCoin);
}

void OfferwallController::OnEnable() {
  subscriptions_ += UI::UIController::OnGameScreenChanged.Subscribe(
      [this](UI::UIController::GameScreen screen, UI::UIController::GameScreenTab,
             const UI::UIController::Params&) {
        // Opening the quiz screen starts no check; other screens do, once the gap has passed.
        if (screen == UI::UIController::GameScreen::Quiz) return;
        // Without loaded tuning values the gap comes from a default-constructed BalancingValues.
        const int gap = Balancing::Instance
                            ? Balancing::Instance->MinSecondsToUpdateOffersOnHomeScreenOpen
                            : BalancingValues{}.MinSecondsToUpdateOffersOnHomeScreenOpen;
        // With a gap of 60 seconds and a check at 12:00:00, a screen opened at 12:00:59 is passed
        // over and one at 12:01:00 checks again. A direct call of CheckFinishedOffers restarts the
        // gap as well.
        if (platform::DateTime::UtcNow() >= lastCheck_.AddSeconds(gap)) CheckFinishedOffers();
      });
  subscriptions_ += UI::UIFeedbackController::OnFeedbackScreenOpened.Subscribe(
      [this](const UI::FeedbackScreenDataPtr& data) {
        // Only the energy-refilled screen resets the flag; other feedback screens leave it as it
        // is.
        if (data && data->Type == UI::FeedbackScreenType::EnergyRefilled)
          finishedAppOrOfferwallOffer_ = false;
      });
}

void OfferwallController::OnDisable() {
  subscriptions_.Clear();
}

void OfferwallController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void OfferwallController::CheckFinishedOffers() {
  // Returning before lastCheck_ is set means a player who registers later doesn't have to wait out
  // a gap.
  if (!GameState::Instance ||
      GameState::Instance->UserIdFromServer == GameState::UnregisteredUserId)
    return;
  // Set at the attempt, not at the answer, so screen changes during a slow request don't send
  // another one within the gap.
  lastCheck_ = platform::DateTime::UtcNow();
  if (auto* channel = Scripts::Server::PreOfferwallServerCommunicationController::Instance)
    channel->GetFinishedOffers();
}

void OfferwallController::ReceivedFinishedOffers(const platform::JsonValue& jsonFinishedOffers) {
  // Daily reward coins that no dialog takes over; HandleTransaction fills this and SyncBalances
  // holds it back from the coin balance.
  int dailyRewardTotal = 0;
  const platform::JsonValue* transactions =
      ResponseFieldReader::Find(jsonFinishedOffers, "transactions");
  if (transactions && transactions->is_array()) {
    engine::Log::Debug("ReceivedFinishedOffers_Count: " + std::to_string(transactions->size()));
    // The whole list runs before the user block is read, because the coin sync needs the total of
    // all transactions.
    for (const auto& transaction : *transactions) HandleTransaction(transaction, dailyRewardTotal);
  }

  if (const platform::JsonValue* user = ResponseFieldReader::Find(jsonFinishedOffers, "user")) {
    if (user->is_object())
      SyncBalances(*user, dailyRewardTotal);
    else
      ResponseFieldReader::LogUnexpected(kTag, "user", "an object", *user);
  }

  // One 64-bit sum decides, so the three totals can't overflow it. With coins at -50 and energy at
  // 100 the sum is 50: the rewards are handed out, GiveUserReward leaves the negative coins alone,
  // and ReduceUserCoins then takes 50 off.
  const bool received =
      int64_t{currentRewardCoinsAmount_} + currentRewardGoldAmount_ + currentRewardEnergyAmount_ >
      0;
  if (received) GiveUserReward();
  if (currentRewardCoinsAmount_ < 0) ReduceUserCoins();

  // Raised for every answer, also with false when nothing was gained. The flag is set afterwards,
  // so during the first answer listeners still see it as false.
  OnReceiveReward.Raise(received);
  LoadedInitialFinishedOffers = true;
}

void OfferwallController::HandleTransaction(const platform::JsonValue& json,
                                            int& dailyRewardTotal) {
  const auto parsed = FinishedOfferData::ParseFinishedOfferData(json);
  if (!parsed) return;
  const FinishedOfferData& offer = *parsed;
  // Each applied transaction joins finishedOffers_ at once, so a repeat is caught within the same
  // answer as well as in later ones.
  if (std::find(finishedOffers_.begin(), finishedOffers_.end(), offer) != finishedOffers_.end())
    return;
  // A plain video while a purpose is pending is the purpose's video: its own transaction
  // follows, so this one waits for an answer without a pending purpose.
  if (offer.Type == "fyber_video") {
    auto* fyber = Quiz::FyberController::Instance;
    if (fyber && fyber->LastVideoUsage() != VideoAdSource::None) {
      // Clearing the purpose holds back one video per purpose. The return comes before the
      // transaction is remembered, so the same one can still be applied when it arrives again.
      fyber->SetLastVideoUsage(VideoAdSource::None);
      return;
    }
  }

  // A plain video enters no total, so its amount is neither announced as accumulated nor held back
  // from the coin sync.
  if (offer.Type != "fyber_video") {
    if (offer.Currency == "coins")
      AddTo(currentRewardCoinsAmount_, offer.Amount);
    else if (offer.Currency == "gold")
      AddTo(currentRewardGoldAmount_, offer.Amount);
    else if (offer.Currency == "energy")
      AddTo(currentRewardEnergyAmount_, offer.Amount);
    else
      engine::Log::Warning("Unknown currency type");
  }

  engine::Log::Debug("ReceivedFinishedOffers: " + offer.Type + " with " +
                     std::to_string(offer.Amount) + " Coins");
  // Has to follow the totals, because some types take their amount out again: an app_rating of 100
  // coins first adds 100, then subtracts 100 and queues its own notification.
  ApplyTypeEffect(offer, dailyRewardTotal);

  if (!Tutorial::TutorialController::IsInTutorial())
    LogAnalytics("FinishedOffer", "Type", offer.Type);
  // Listeners hear of the transaction before balances are synced or rewards handed out, since both
  // wait for the end of the list.
  OnFinishedOfferReceived.Raise(offer);
  // Remembered whatever its amount, so no answer applies it twice.
  finishedOffers_.push_back(offer);
  // The sums per type let GiveUserReward subtract what it has announced separately.
  AddCount(rewardDict_, offer.Type, offer.Amount);
}

void OfferwallController::ApplyTypeEffect(const FinishedOfferData& offer, int& dailyRewardTotal) {
  const std::string& type = offer.Type;
  if (type == "tap_research") {
    TrackAttributionEvent(Attribution::SurveyTransactionCredited);
    LogFinishedOfferwallOffer();
    const int minimum = Balancing::Instance
                            ? Balancing::Instance->TapResearchMinValueForEnergyRefill
                            : BalancingValues{}.TapResearchMinValueForEnergyRefill;
    // A survey below the minimum is still logged and paid but doesn't count as a finished offer;
    // one exactly at the minimum does.
    if (offer.Amount >= minimum) HasFinishedOffer();
  } else if (IsOneOf(type, {"fyber", "pollfish", "tapjoy", "ironsource", "ayet_studios"})) {
    if (type == "fyber") TrackAttributionEvent(Attribution::OfferwallTransactionCredited);
    LogFinishedOfferwallOffer();
    HasFinishedOffer();
  } else if (IsOneOf(type, {"fyber_video", "fyber_video_install", "fyber_video_monthly",
                            "fyber_video_usage", "fyber_video_wall", "fyber_daily_reward"})) {
    LogAppEvent("FinishedRewardedVideo");
  } else if (IsOneOf(type, {"fyber_video_energy", "fyber_video_energy_daily"})) {
    // Only positive amounts are listed for a notification. GiveUserReward later subtracts the
    // type's whole sum from the energy total, using rewardDict_.
    if (offer.Amount > 0) AddCount(rewardedVideoEnergyDict_, type, offer.Amount);
    LogAppEvent("FinishedRewardedVideo");
  } else if (type == "fyber_energy") {
    if (offer.Amount > 0) AddCount(rewardedOfferwallEnergyDict_, type, offer.Amount);
    TrackAttributionEvent(Attribution::OfferwallTransactionCredited);
    LogFinishedOfferwallOffer();
  } else if (type == "invite_success") {
    // An invite without an amount raises no count and sends no events. The 64-bit addition keeps a
    // full counter at its maximum.
    if (offer.Amount >= 1) {
      const int count = Clamped(int64_t{Scripts::ShareController::RewardedShareCount()} + 1);
      Scripts::ShareController::SetRewardedShareCount(count);
      if (Scripts::OneSignalController::Instance)
        Scripts::OneSignalController::Instance->SendTag("FriendsInvited", FriendsInvitedTag(count));
      LogAppEvent("FriendsInvited");
      TrackAttributionEvent(Attribution::InviteSuccessCredited);
    }
  } else if (IsOneOf(type, {"rewarded_push", "sprellow"})) {
    // Listed so that these types don't end in the unknown-type warning; their amounts simply stay
    // in the totals.
    return;
  } else if (type == "daily_reward") {
    // The dialog's coins wait for the claim; while they wait the balances' rule holds them
    // back. Without the dialog this answer holds them back itself.
    if (Scripts::DailyRewardController::Instance)
      Scripts::DailyRewardController::Instance->ShowDailyReward(
          std::make_shared<Reward>(RewardType::Coins, offer.Amount));
    else
      AddTo(dailyRewardTotal, offer.Amount);
    // Cancels what HandleTransaction has just added, so these coins don't show up again in the
    // accumulated notification.
    AddTo(currentRewardCoinsAmount_, -offer.Amount);
    LogAnalytics("DailyTaskFinished", "DailyTaskType", "DailyReward");
  } else if (type == "tavrin") {
    if (!offer.OfferId.empty()) LogAnalytics("TavrinOffer", "Level", offer.OfferId);
  } else if (type == "daily_task") {
    // Only collected here; GiveUserReward chooses the notification by subtype once the answer is
    // complete.
    AddCount(rewardedDailyTaskDict_, offer.SubType, offer.Amount);
  } else if (type == "fyber_boost") {
    if (Scripts::CurrencyConverterController::Instance)
      Scripts::CurrencyConverterController::Instance->BoostAllConvertingSlots();
    LogAppEvent("FinishedRewardedVideo");
  } else if (type == "app_rating") {
    QueueNotification(RewardSource::AppRating, RewardType::Coins, offer.Amount, true);
    AddTo(currentRewardCoinsAmount_, -offer.Amount);
  } else if (type == "fyber_daily_offer") {
    // These coins leave the total without a notification from this class.
    AddTo(currentRewardCoinsAmount_, -offer.Amount);
  } else {
    // An unknown type loses nothing but its special effect: its amount stays in the totals and
    // listeners are still told.
    engine::Log::Warning("Unknown finished offer type '" + type + "'");
  }
}

void OfferwallController::SyncBalances(const platform::JsonValue& user, int dailyRewardTotal) {
  // A balance the answer does not report keeps its local amount rather than dropping to 0.
  int serverCoins = 0;
  // With 1000 coins in the answer, 200 pending and no daily reward, 1000 is passed as the server's
  // figure and 200 as the part to hold back. The sum is 64 bits wide because both parts may be
  // near the int limit.
  if (ResponseFieldReader::ReadInt(user, "coins", serverCoins, kTag)) {
    // Besides what the balances' rule holds back, the coins this answer is about to show reach
    // the balance later (a negative count is taken off after the rewards are handed out).
    if (coins)
      ServerBalance::Apply(*coins, serverCoins,
                           int64_t{dailyRewardTotal} + currentRewardCoinsAmount_);
  }
  // Pairs the answer's field names with the local currencies: "gold" is kept as diamonds and
  // "converter_coins" as depot coins. Nothing pending is passed for these, unlike for coins.
  const std::pair<const char*, Currency*> others[] = {
      {"energy", energy}, {"gold", diamonds}, {"converter_coins", depotCoins}};
  for (const auto& [key, currency] : others) {
    int serverAmount = 0;
    if (ResponseFieldReader::ReadInt(user, key, serverAmount, kTag) && currency)
      ServerBalance::Apply(*currency, serverAmount);
  }
}

// Works in stages: daily tasks, video energy, offerwall energy, then the remaining coins. Each
// stage subtracts what it announces. Of 300 coins with a quiz task of 100 among them, the quiz
// notification shows 100 and the accumulated one 200.
void OfferwallController::GiveUserReward() {
  if (!rewardedDailyTaskDict_.empty()) {
    for (const auto& [subType, amount] : rewardedDailyTaskDict_) {
      // This subtype gets no notification or analytics event of its own here, and nothing is
      // subtracted for it.
      if (subType == "fyber_daily_offer") continue;
      if (subType == "quiz") {
        AddTo(currentRewardCoinsAmount_, -amount);
        QueueNotification(RewardSource::DailyTaskQuiz, RewardType::Coins, amount, false);
      } else if (subType == "energy") {
        AddTo(currentRewardEnergyAmount_, -amount);
        QueueNotification(RewardSource::DailyTaskVideo, RewardType::Energy, amount, false);
      } else if (subType == "invite") {
        AddTo(currentRewardCoinsAmount_, -amount);
        QueueNotification(RewardSource::DailyTaskInvite, RewardType::Coins, amount, true);
      } else if (subType == "rate_app") {
        AddTo(currentRewardCoinsAmount_, -amount);
        QueueNotification(RewardSource::AppRating, RewardType::Coins, amount, false);
      } else {
        // An unknown subtype is announced without a reward type and not subtracted, so its coins
        // still arrive with the accumulated notification.
        QueueNotification(RewardSource::Accumulated, RewardType::None, amount, false);
      }
      LogAnalytics("DailyTaskFinished", "DailyTaskType", subType);
    }
    // The returned sums are ignored because the loop has already subtracted the amounts by
    // subtype; only the keys have to go.
    TakeCount(rewardDict_, "daily_task");
    TakeCount(rewardDict_, "fyber_daily_offer");
    // Emptied so that the next answer doesn't announce the same tasks again.
    rewardedDailyTaskDict_.clear();
    // The server has booked these tasks as done: reload the list so their tiles say so too.
    if (ActivitiesController::Instance) ActivitiesController::Instance->LoadActivities();
  }

  if (!rewardedVideoEnergyDict_.empty()) {
    for (const auto& [type, amount] : rewardedVideoEnergyDict_)
      QueueNotification(RewardSource::EnergyRestoreWithVideo, RewardType::Energy, amount, false);
    // TakeCount gives 0 for a type that didn't occur, so both subtractions can run whichever of
    // the two brought the energy.
    AddTo(currentRewardEnergyAmount_, -TakeCount(rewardDict_, "fyber_video_energy"));
    AddTo(currentRewardEnergyAmount_, -TakeCount(rewardDict_, "fyber_video_energy_daily"));
    rewardedVideoEnergyDict_.clear();
    if (ActivitiesController::Instance) ActivitiesController::Instance->LoadActivities();
  }

  if (!rewardedOfferwallEnergyDict_.empty()) {
    for (const auto& [type, amount] : rewardedOfferwallEnergyDict_)
      QueueNotification(RewardSource::EnergyRestoreWithOfferwall, RewardType::Energy, amount,
                        false);
    AddTo(currentRewardEnergyAmount_, -TakeCount(rewardDict_, "fyber_energy"));
    rewardedOfferwallEnergyDict_.clear();
  }

  // What is left here was announced by no earlier stage. Zero queues nothing, and a negative total
  // is kept for ReduceUserCoins.
  if (currentRewardCoinsAmount_ >= 1) {
    QueueNotification(RewardSource::Accumulated, RewardType::Coins, currentRewardCoinsAmount_,
                      true);
    currentRewardCoinsAmount_ = 0;
  }
  // Diamonds and energy hold the server's figures already; once handed out nothing of them is
  // pending any more.
  currentRewardGoldAmount_ = 0;
  currentRewardEnergyAmount_ = 0;
  rewardDict_.clear();
}

void OfferwallController::ReduceUserCoins() {
  // Negated in 64 bits because the lowest int has no positive counterpart; Clamped then gives the
  // highest int. A total of -50 removes 50.
  if (coins) coins->Remove(Clamped(-int64_t{currentRewardCoinsAmount_}));
  currentRewardCoinsAmount_ = 0;
  rewardDict_.clear();
}

// Shared by surveys, the offerwall partners and fyber_energy; video transactions log
// FinishedRewardedVideo instead.
void OfferwallController::LogFinishedOfferwallOffer() {
  if (Scripts::OneSignalController::Instance)
    Scripts::OneSignalController::Instance->DeleteTag("NotUsedTheOfferwallOffers");
  LogAppEvent("FinishedOfferwallOffer");
}

}  // namespace com::ondrel::Velmora::Offerwall
