/*
 * Drives the energy balance from events: a changed energy amount tries to start a regeneration
 * period, and each clock tick starts a waiting one or turns elapsed whole periods into points.
 * Server answers to refills reach the two Finish methods, which move the local balances towards
 * the server's figures after allowing for reward banners not yet paid. Awake has to supply both
 * currencies before answers and grants come in. The period length and the refill event are static
 * and shared by the whole app, while the save game carries the period's start and the cap across
 * launches.
 */
#include "economy/EnergyController.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/Balancing.h"
#include "core/Helpers.h"
#include "core/TimeController.h"
#include "economy/Currency.h"
#include "economy/CurrencyEnergy.h"
#include "economy/ServerBalance.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "platform/Json.h"
#include "platform/PlayerPrefs.h"
#include "core/AppStartController.h"
#include "offers/UIGameOffersManager.h"
#include "offers/FyberController.h"
#include "offers/OfferwallController.h"
#include "server/AnalyticsController.h"
#include "server/PreOfferwallServerCommunicationController.h"
#include "server/UserServerCommunicationController.h"
#include "server/BaseResponseDataStruct.h"
#include "server/ResponseFieldReader.h"
#include "server/ServerCommunicationController.h"
#include "ui/FeedbackScreenType.h"
#include "ui/InappNotificationController.h"
#include "ui/UIFeedbackController.h"

namespace com::ondrel::Velmora::Scripts {

EnergyController* EnergyController::Instance = nullptr;
engine::Event<> EnergyController::OnEnergyRefilledWithOffer;

namespace {
// Stays -1 until a setter call or the first use of Period fills it; it does not belong to an
// instance, so it outlives a destroyed controller.
int refillDurationInSeconds = -1;


using CustomEnum::RequestType;
using CustomEnum::ServerResponseStatusCode;

// The registered reset puts the statics back to their launch values and drops the refill event's
// subscribers. The constant itself is never read; it exists for the registration its initializer
// performs.
[[maybe_unused]] const bool registered = engine::Statics::Register([] {
  EnergyController::Instance = nullptr;
  EnergyController::OnEnergyRefilledWithOffer.Clear();
  refillDurationInSeconds = -1;
});

constexpr const char* kRefillTag = "EnergyRefill";

// Serves log text. The switch has no default, so a status without a case here reaches the last
// line and is written as its number.
std::string StatusName(ServerResponseStatusCode status) {
  switch (status) {
    case ServerResponseStatusCode::Failure:
      return "Failure";
    case ServerResponseStatusCode::CategoryPurchaseSuccess:
      return "CategoryPurchaseSuccess";
    case ServerResponseStatusCode::CategoryNotExist:
      return "CategoryNotExist";
    case ServerResponseStatusCode::PreofferwallTaskSuccessful:
      return "PreofferwallTaskSuccessful";
    case ServerResponseStatusCode::PreofferwallTaskFailed:
      return "PreofferwallTaskFailed";
    case ServerResponseStatusCode::FennmarkIdUpdated:
      return "FennmarkIdUpdated";
    case ServerResponseStatusCode::FennmarkIdNotUpdated:
      return "FennmarkIdNotUpdated";
    case ServerResponseStatusCode::EnergyRefilledSuccess:
      return "EnergyRefilledSuccess";
    case ServerResponseStatusCode::EnergyRefilledFailure:
      return "EnergyRefilledFailure";
    case ServerResponseStatusCode::WrongMethod:
      return "WrongMethod";
    case ServerResponseStatusCode::BalancingValues:
      return "BalancingValues";
    case ServerResponseStatusCode::NotEnoughCoins:
      return "NotEnoughCoins";
    case ServerResponseStatusCode::NotEnoughDiamonds:
      return "NotEnoughDiamonds";
    case ServerResponseStatusCode::ErrorOccurred:
      return "ErrorOccurred";
  }
  return std::to_string(static_cast<int>(status));
}

// The server's figure of a user field when the answer's user block carries one.
bool ServerFigure(const Server::BaseResponseDataStruct& answer, const char* key, int figure,
                  int& out) {
  // The key is looked up in the raw answer because the figure passed in does not tell whether it
  // was sent. A sent 0 counts as a figure and a negative one does not; out then still holds the
  // negative value, so callers use it only after true.
  const platform::JsonValue* user = Server::ResponseFieldReader::Find(answer.JsonData, "user");
  if (!user || !user->is_object() || !Server::ResponseFieldReader::Has(*user, key)) return false;
  out = figure;
  return out >= 0;
}

void OpenDialog(UI::FeedbackScreenType type) {
  if (UI::UIFeedbackController::Instance)
    UI::UIFeedbackController::Instance->OpenFeedbackScreen(type);
}

const BalancingValues& Tuning() {
  // The built-in defaults stand in while there is no Balancing instance; being static, they keep
  // the returned reference valid after the call.
  static const BalancingValues builtIn;
  return Balancing::Instance ? static_cast<const BalancingValues&>(*Balancing::Instance) : builtIn;
}

int StandardEnergyCap() {
  return Tuning().EnergyCapStandard;
}

// The clock counts up from the unset date until it knows the time; energy waits for that.
// The server's time is known and the clock already shows it (it does from the tick after the
// time arrived; before, it still counts up from the unset date).
bool ClockKnown() {
  return TimeController::ServerTimeIsAvailable && TimeController::IsClockSet();
}
}  // namespace

void EnergyController::Awake() {
  Instance = this;
  // SetMaxEnergy, AddEnergy and the Finish methods use these pointers without a null test, so this
  // has to run before them.
  if (!energy) energy = &CurrencyEnergy::GetShared();
  if (!coins) coins = &Currency::GetShared(CurrencyType::Coin);
  videoWait_.onNoVideo = [] { OpenDialog(UI::FeedbackScreenType::NoMoreVideos); };
}

void EnergyController::OnEnable() {
  // Spent energy gets its regeneration through this handler. Gains arrive here too, and
  // StartEnergyRefill ignores the call while a period runs or the energy is full.
  subscriptions_ += Currency::OnAmountChanged.Subscribe([this](CurrencyType type, int, int) {
    if (type == CurrencyType::Energy) StartEnergyRefill();
  });
  subscriptions_ += TimeController::OnTickAction.Subscribe([this] { HandleOnTick(); });
  subscriptions_ += Quiz::FyberController::OnVideoAdNotAvailable.Subscribe(
      [this] { videoWait_.HandleOnVideoAdNotAvailable(); });
  subscriptions_ += UI::UIGameOffersManager::OnAppOfferStarted.Subscribe(
      [this](const Offerwall::AppOfTheDayDataPtr& offer) {
        if (offer) HandleOnAppOfferStarted(offer->OfferwallType);
      });
  subscriptions_ += Server::ServerCommunicationController::OnServerRequestSuccess.Subscribe(
      [this](RequestType type, const std::string&) {
        if (type == RequestType::RestoreEnergyWithCoins) coinRefillOut_ = false;
      });
  subscriptions_ += Server::ServerCommunicationController::OnServerRequestFailed.Subscribe(
      [this](RequestType type, int64_t code, const std::string&) {
        if (type != RequestType::RestoreEnergyWithCoins) return;
        coinRefillOut_ = false;
        // A code other than 0 counts as an answer, so the hold ends and the player may try again
        // at once.
        if (code != 0) return;
        // No answer is no refusal: no second refill until the server's figures are here.
        coinRefillUnsettled_ = true;
        engine::Log::Warning(
            std::string(kRefillTag) +
            " | No answer to the coin refill; held until the server's figures arrive");
        if (auto* channel = Server::PreOfferwallServerCommunicationController::Instance)
          channel->GetFinishedOffers();
      });
  subscriptions_ += Offerwall::OfferwallController::OnReceiveReward.Subscribe([this](bool) {
    // The answer set the coins and the energy to the server's: the lost refill is settled.
    coinRefillUnsettled_ = false;
    auto* offers = Offerwall::OfferwallController::Instance;
    if (!offers || !offers->FinishedAppOrOfferwallOffer()) return;
    if (auto* channel = Server::UserServerCommunicationController::Instance)
      channel->RefillEnergyForCompletedFyberOffer();
  });
  subscriptions_ += AppStartController::OnAppStartFinished.Subscribe([this] {
    // A cap already taken from the save game, perhaps the upgraded one, is left alone; 0 means
    // that none was loaded.
    if (EnergyCap == 0) EnergyCap = StandardEnergyCap();
  });
}

void EnergyController::Start() {
  StartEnergyRefill();
}

void EnergyController::OnDisable() {
  // The handlers capture this object, so they must be gone before it is; OnEnable subscribes them
  // anew.
  subscriptions_.Clear();
  videoWait_.Stop();
}

void EnergyController::OnDestroy() {
  // The test keeps a newer controller registered when an older one is destroyed after it.
  if (Instance == this) Instance = nullptr;
}

void EnergyController::OnApplicationPause(bool paused) {
  // Acts on the return to the app, not on leaving it. The stored flag is cleared below so that the
  // next return does not request the same refill again.
  if (paused || !UsedEnergyRefillOffer()) return;
  if (auto* channel = Server::UserServerCommunicationController::Instance)
    channel->RefillEnergyWithFyberOffer();
  SetUsedEnergyRefillOffer(false);
}

void EnergyController::SetEnergyRefillDurationInSeconds(int durationInSecounds) {
  refillDurationInSeconds = durationInSecounds;
}

int EnergyController::EnergyRefillDurationInSeconds() {
  return refillDurationInSeconds;
}

void EnergyController::UpdateEnergyRefillStartTime(platform::DateTime energyRegenerationStartedUtc) {
  // A running period is measured from the new start at the next tick. While none runs, the next
  // StartEnergyRefill replaces this value with the current time, unless a loaded start is still
  // waiting to be resumed.
  EnergyRefillStartTimeUtc = energyRegenerationStartedUtc;
}

// The result is used as a divisor and must stay above 0, hence the second fallback to the built-in
// value when the tuning has none. The fallback is stored, so EnergyRefillDurationInSeconds reports
// it from then on.
int EnergyController::Period() {
  // A quiz answer without a period reports 0; that and -1 both mean the tuning's period.
  if (refillDurationInSeconds <= 0) refillDurationInSeconds = Tuning().EnergyRefillDurationInSeconds;
  if (refillDurationInSeconds <= 0) refillDurationInSeconds = BalancingValues{}.EnergyRefillDurationInSeconds;
  return refillDurationInSeconds;
}

void EnergyController::StartEnergyRefill() {
  if (!energy || isEnergyRefillActive_) return;
  // Starting is judged by MaxEnergyAmount, stopping by EnergyCap. With 100 and a cap of 150, no
  // period starts at 120 energy, but one started at 99 runs on to 150.
  if (energy->Amount() >= Tuning().MaxEnergyAmount) {
    // Full energy ends the saved period: a later drop starts a period of its own.
    resumeFromSavedStart_ = false;
    return;
  }
  // The request is remembered rather than dropped: HandleOnTick repeats it on the first tick that
  // knows the time.
  if (!ClockKnown()) {
    startPending_ = true;
    return;
  }
  startPending_ = false;
  isEnergyRefillActive_ = true;
  const platform::DateTime now = TimeController::CurrentServerUTCTime();
  // The loaded start is good for one resume; the flag is cleared right after, so later periods
  // begin at the current time.
  const bool resume = resumeFromSavedStart_ && EnergyRefillStartTimeUtc != TimeController::NullDateTime;
  resumeFromSavedStart_ = false;
  // -1 marks a fresh start, and a saved start lying in the future gives a negative value too, so
  // both begin now. With a period of 300 s and 1000 s away, the remainder is 100, and the period
  // resumes with 200 s to go.
  const double away = resume ? (now - EnergyRefillStartTimeUtc).TotalSeconds() : -1;
  // After a load the saved period goes on where it was. The points of the whole periods spent
  // away are the server's to give (it regenerates too, and its figures hold them), so only the
  // part of the running period carries over.
  EnergyRefillStartTimeUtc = away < 0 ? now : now.AddSeconds(-std::fmod(away, Period()));
}

void EnergyController::CheckStopEnergyRefill() {
  // Energy below the cap leaves a running period untouched. At or above it the countdown is zeroed
  // as well, since no tick will update it once the refill is inactive.
  if (!energy || energy->Amount() < EnergyCap) return;
  isEnergyRefillActive_ = false;
  energy->RefillInSeconds = 0;
}

void EnergyController::HandleOnTick() {
  if (!ClockKnown()) return;
  // The waiting start comes first so that the period it opens is checked, and its countdown set,
  // within the same tick.
  if (startPending_) StartEnergyRefill();
  if (isEnergyRefillActive_) CheckEnergyRefill();
}

void EnergyController::CheckEnergyRefill() {
  const int period = Period();
  // Energy still waiting in pay-on-dismiss banners (a coin refill) is booked on the server
  // already, so it counts towards the cap: the tick never adds points the banner pays on top.
  const int64_t held =
      int64_t{energy->Amount()} +
      Notification::InappNotificationController::GetSumOfPendingNotificationRewardsByType(RewardType::Energy);
  if (held >= EnergyCap) {
    isEnergyRefillActive_ = false;
    energy->RefillInSeconds = 0;
    return;
  }
  const platform::DateTime now = TimeController::CurrentServerUTCTime();
  const double elapsed = (now - EnergyRefillStartTimeUtc).TotalSeconds();
  // The fraction is cut off: with a period of 300 s and 120.4 s elapsed, 179 s are shown.
  energy->RefillInSeconds = static_cast<int>(period - elapsed);
  if (elapsed < period) return;
  // A tick can cover several periods, for instance after the app was suspended. With 750 s elapsed
  // and a period of 300 s the ratio is 2.5: two points are due, and the new start lies 150 s back.
  const float ratio = static_cast<float>(elapsed / period);
  const float whole = std::floor(ratio);
  // The part of a period that has run already carries over to the next one.
  const float carried = (ratio - whole) * static_cast<float>(period);
  EnergyRefillStartTimeUtc = now.AddSeconds(-static_cast<double>(carried));
  // The points stop at the room left under the cap, which is at least 1 after the test above. With
  // a cap of 100, 98 held and 5 whole periods, 2 points are added and the other 3 lapse. The
  // refill is ended by the next tick, which finds the cap reached.
  const int points = static_cast<int>(std::clamp<float>(whole, 0.0f, static_cast<float>(EnergyCap - held)));
  energy->Add(points);
}

bool EnergyController::IsEnergyEmpty() const {
  return energy && energy->IsEmpty(false);
}

platform::TimeSpan EnergyController::GetTimeTillNextRefill() const {
  // The value is as old as the last tick that updated it, and 0 once the refill has stopped.
  return platform::TimeSpan::FromSeconds(energy ? energy->RefillInSeconds : 0);
}

void EnergyController::OpenEnergyOfferFeedback(bool isEnergyEmpty) {
  auto* feedback = UI::UIFeedbackController::Instance;
  if (!feedback) return;
  const UI::FeedbackScreenType type = isEnergyEmpty ? UI::FeedbackScreenType::EnergyEmptyOffer
                                                    : UI::FeedbackScreenType::EnergyDrainingOffer;
  const UI::FeedbackScreenDataPtr data = feedback->GetFeedbackScreenData(type);
  if (!data) return;
  // This amount goes into the dialog text alone; no coins are booked here.
  constexpr int kOfferedCoins = 300;
  std::string text =
      Helpers::GetLocalizedString(isEnergyEmpty ? "Feedback.EnergyEmpty.Offer.Card.Text1"
                                                : "Feedback.EnergyDraining.Offer.Card.Text1");
  const std::string placeholder = "[value]";
  // The search may resume at the same position because the inserted digits cannot contain the
  // placeholder, so the loop ends.
  for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at))
    text.replace(at, placeholder.size(), std::to_string(kOfferedCoins));
  data->SecondDescriptionKey = UI::LocalizedString(text);
  feedback->OpenFeedbackScreen(data);
}

void EnergyController::StartEnergyRestoreWithCoins() {
  if (IsEnergyRestoreWithCoinsHeld()) {
    engine::Log::Debug(std::string(kRefillTag) +
                       " | A coin refill is still unanswered; not sent again");
    return;
  }
  auto* channel = Server::PreOfferwallServerCommunicationController::Instance;
  if (!channel) return;
  // Set before sending, so that a success or failure raised during the call itself still clears
  // it. Without a channel the method has already returned, and no hold is left behind that nothing
  // would release.
  coinRefillOut_ = true;
  channel->SendEnergyRestoreWithCoins();
}

bool EnergyController::UsedEnergyRefillOffer() const {
  return platform::PlayerPrefs::GetBool(UsedEnergyRefillOfferKey, false);
}

void EnergyController::SetUsedEnergyRefillOffer(bool used) {
  platform::PlayerPrefs::SetBool(UsedEnergyRefillOfferKey, used);
}

void EnergyController::HandleOnAppOfferStarted(Offerwall::OfferwallEntry offerwallType) {
  using Offerwall::OfferwallEntry;
  // Starting one of these kinds sets no flag, but it also leaves a flag set by an earlier offer in
  // place.
  if (offerwallType == OfferwallEntry::FriendsInvite || offerwallType == OfferwallEntry::DailyReward ||
      offerwallType == OfferwallEntry::Tavrin || offerwallType == OfferwallEntry::Sprellow)
    return;
  SetUsedEnergyRefillOffer(true);
  engine::Log::Debug(std::string(kRefillTag) + " | Used Energy-Restore AppOffer!");
}

void EnergyController::FinishEnergyRestoreWithCoins(
    const Server::BaseResponseDataStruct& responseData) {
  const int addedEnergy = responseData.UserResponseData.AddedEnergy;
  // An answer that adds no energy books nothing: the coins stay and no banner is queued.
  if (addedEnergy <= 0) return;
  // The server has booked the refill: its price is booked here, down to 0 when the local
  // balance is behind the server's, rather than answering a granted refill with a not-enough
  // dialog.
  coins->Remove(std::clamp(Tuning().CoinsCostsForEnergyRefill, 0, std::max(coins->Amount(), 0)));

  // The energy is not added here but paid when the banner is dismissed. The banner has to be
  // queued before the balances are corrected below, because the correction subtracts what waiting
  // banners owe: with 60 on the server and 50 in the banner, the local energy goes to 10 and
  // reaches 60 on dismissal.
  Notification::InappNotificationController::Notification notification;
  notification.Source = Notification::RewardSource::EnergyRestoreWithCoins;
  notification.Reward = std::make_shared<Reward>(RewardType::Energy, addedEnergy);
  notification.PayoutRewardOnDismiss = true;
  Notification::InappNotificationController::ShowInappRewardNotification(std::move(notification));

  // Where the answer carries the server's figures the balances follow them, less what waiting
  // banners (the refill's own among them) still pay; the coins only where the booking left
  // them apart.
  int serverCoins = 0;
  // Equal coins are left alone, so the price just removed is not followed by a second, needless
  // change.
  if (ServerFigure(responseData, "coins", responseData.UserResponseData.Coins, serverCoins) &&
      coins->Amount() != ServerBalance::Target(CurrencyType::Coin, serverCoins))
    ServerBalance::Apply(*coins, serverCoins);
  int serverEnergy = 0;
  if (ServerFigure(responseData, "energy", responseData.UserResponseData.Energy, serverEnergy))
    ServerBalance::Apply(*energy, serverEnergy);

  if (AnalyticsController::Instance)
    AnalyticsController::Instance->LogEvent("FinishedOffer", "Type", "EnergyRestoreWithCoins");
}

void EnergyController::FinishEnergyRestoreWithFyberOffer(
    const Server::BaseResponseDataStruct& responseData, RequestType requestType) {
  // Any other status leaves the energy and the stored offer flag as they are; the player sees
  // nothing and the status is logged.
  if (responseData.Status != ServerResponseStatusCode::EnergyRefilledSuccess) {
    engine::Log::Error(std::string(kRefillTag) +
                       " | ServerResponse: " + StatusName(responseData.Status));
    return;
  }
  // The request type decides which dialog confirms the refill, as both kinds of request share this
  // handler.
  const bool beforeOffer = requestType == RequestType::RefillEnergyWithFutureFyberOffer;
  int serverEnergy = 0;
  // Without the server's figure there is nothing to correct towards.
  if (!ServerFigure(responseData, "energy", responseData.UserResponseData.Energy, serverEnergy))
    return;
  // Energy that waiting banners still pay is counted by the server already.
  const int difference = static_cast<int>(
      ServerBalance::Target(CurrencyType::Energy, serverEnergy) - energy->Amount());
  // The difference is taken before Apply moves the local energy. With a target of 40 and 25 held
  // it is 15. At 0 the refill before an offer still gets its dialog, while the one after an offer
  // is just logged.
  if (difference == 0) {
    if (beforeOffer) {
      OpenDialog(UI::FeedbackScreenType::FyberOfferUsed);
    } else {
      engine::Log::Debug(std::string(kRefillTag) +
                         " | Refill successful, but already equal energy on server and client! ");
    }
    return;
  }
  ServerBalance::Apply(*energy, serverEnergy);
  // The server's lower figure is taken over, but losing energy is no refill: no dialog opens, the
  // event is not raised and the offer flag stays.
  if (difference < 0) {
    engine::Log::Warning(std::string(kRefillTag) + " | Removed " + std::to_string(-difference) +
                         " energy from FyberOffer-Usage o_O");
    return;
  }
  engine::Log::Debug(std::string(kRefillTag) + " | Added " + std::to_string(difference) +
                     " energy to refill via FyberOffer-Usage!");
  // The refill has arrived, so the flag is dropped and the next return to the app does not ask for
  // another.
  SetUsedEnergyRefillOffer(false);
  OpenDialog(beforeOffer ? UI::FeedbackScreenType::FyberOfferUsed
                         : UI::FeedbackScreenType::EnergyRefilled);
  OnEnergyRefilledWithOffer.Raise();
  // The correction may have lifted the energy to the cap; checking now ends the period without
  // waiting for the next tick.
  CheckStopEnergyRefill();
}

void EnergyController::SetMaxEnergy() {
  // Energy above the cap, such as from a boost pack, is kept rather than cut down.
  if (energy->Amount() < EnergyCap) energy->Add(EnergyCap - energy->Amount());
  CheckStopEnergyRefill();
}

void EnergyController::AddEnergy(int energyToAdd) {
  // The cap is not applied here; a running refill stops at the next tick if this reaches it.
  energy->Add(energyToAdd);
}

void EnergyController::GrantEnergyCapUpgrade() {
  const int upgraded = Tuning().EnergyUpgradeCapLevel1;
  // Compared before the cap is overwritten, so granting the same upgrade again does not fill the
  // energy a second time. SetMaxEnergy then fills to the new cap.
  const bool grew = EnergyCap < upgraded;
  EnergyCap = upgraded;
  if (grew) SetMaxEnergy();
}

void EnergyController::GrantEnergyBoostPack() {
  energy->Add(Tuning().EnergyBoostPackLevel1Amount);
}

void EnergyController::StartDailyTaskRewardedVideo(Offerwall::VideoAdSource source) {
  // Awake sets what happens without a video, and OnDisable ends a wait still running.
  videoWait_.Start(*this, source);
}

void EnergyController::SaveValues() {
  platform::JsonValue save = platform::JsonValue::object();
  save["EnergyRefillStartTimeUtc"] = Helpers::UnixTimestampFromDateTime(EnergyRefillStartTimeUtc);
  save["Energy"] = energy ? energy->Amount() : 0;
  save["EnergyCap"] = EnergyCap;
  platform::PlayerPrefs::SetString(SaveKey, platform::Json::Dump(save));
}

void EnergyController::LoadValues() {
  const std::string text = platform::PlayerPrefs::GetString(SaveKey);
  // Without a save the cap keeps its value; if that is 0, the handler for the finished app start
  // sets the standard cap.
  if (text.empty()) return;
  platform::JsonValue save;
  if (!platform::Json::TryParseObject(text, save)) {
    engine::Log::Warning(
        "EnergyController | Unreadable EnergySave; keeping the refill start and the cap");
    return;
  }
  const int64_t start = platform::Json::GetInt64(save, "EnergyRefillStartTimeUtc", -1);
  // A negative or absent start is ignored and the next period begins fresh. The flag is taken by
  // the next StartEnergyRefill that finds no period active, energy below the maximum and the clock
  // known.
  if (start >= 0) {
    EnergyRefillStartTimeUtc = Helpers::TimeFromUnixTimestamp(start);
    resumeFromSavedStart_ = true;
  }
  EnergyCap = platform::Json::GetInt(save, "EnergyCap", StandardEnergyCap());
  // "Energy" is not read: the balance comes from the server.
}

}  // namespace com::ondrel::Velmora::Scripts
