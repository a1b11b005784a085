/*
 * Runs the coin-to-diamond converter: it requests starts and ends from the server and applies the
 * answers to a list of local slots. Slot changes come back through the class-wide slot event,
 * which refreshes the shared counters, updates the card's record and may request the collection of
 * finished slots. Finish checks run on ticks and on entry to the converter screen. LoadValues has
 * to run first, because it creates the slots; until then the look-ups find nothing.
 */
#include "economy/CurrencyConverterController.h"

#include <algorithm>

#include "core/Balancing.h"
#include "core/Helpers.h"
#include "core/IntVariable.h"
#include "core/SaveController.h"
#include "core/TimeController.h"
#include "economy/Currency.h"
#include "economy/ServerBalance.h"
#include "economy/UIDiamondCard.h"
#include "economy/UpgradeController.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "offers/FyberController.h"
#include "offers/OfferwallController.h"
#include "platform/Json.h"
#include "platform/PlayerPrefs.h"
#include "quiz/UserExperienceController.h"
#include "server/AnalyticsController.h"
#include "server/BaseResponseDataStruct.h"
#include "server/CurrencyServerCommunicationController.h"
#include "server/OneSignalController.h"
#include "server/PreOfferwallServerCommunicationController.h"
#include "server/ResponseFieldReader.h"
#include "server/ServerCommunicationController.h"
#include "ui/FeedbackScreenType.h"
#include "ui/UIFeedbackController.h"
#include "ui/UIWaitingSpinner.h"

namespace com::ondrel::Velmora::Scripts {

CurrencyConverterController* CurrencyConverterController::Instance = nullptr;
engine::Event<> CurrencyConverterController::OnBoostAllConvertingSlots;
engine::Event<> CurrencyConverterController::OnConverterBoosted;
engine::Event<const ActiveDiamondCardState&>
    CurrencyConverterController::OnActiveDiamondCardStateChanged;

namespace {

using SlotState = ConverterSlot::SlotState;

[[maybe_unused]] const bool registered = engine::Statics::Register([] {
  CurrencyConverterController::Instance = nullptr;
  CurrencyConverterController::OnBoostAllConvertingSlots.Clear();
  CurrencyConverterController::OnConverterBoosted.Clear();
  CurrencyConverterController::OnActiveDiamondCardStateChanged.Clear();
});

// Sizes the slot list for the highest level from the start; a lower level only leaves more of the
// slots locked.
constexpr int kHighestCardLevel = 3;

void OpenDialog(UI::FeedbackScreenType type) {
  if (UI::UIFeedbackController::Instance)
    UI::UIFeedbackController::Instance->OpenFeedbackScreen(type);
}

int BoostMinutes() {
  // Without loaded tuning the default-constructed values supply the minutes.
  return Balancing::Instance ? Balancing::Instance->ConverterBoostReductionInMinutes
                             : BalancingValues{}.ConverterBoostReductionInMinutes;
}

std::string ReplaceValue(std::string text, const std::string& value) {
  const std::string placeholder = "[value]";
  // The search goes on behind the inserted text, so a value that itself contains the placeholder
  // cannot loop forever. "[value] missing" with 80 becomes "80 missing".
  for (size_t at = text.find(placeholder); at != std::string::npos;
       at = text.find(placeholder, at + value.size()))
    text.replace(at, placeholder.size(), value);
  return text;
}

void LogTutorialStep(const char* step) {
  if (AnalyticsController::Instance)
    AnalyticsController::Instance->LogTutorialEvent("FTUE", "Step", step);
}

// The server's coin figure when the answer's user block carries one; an answer without the block
// would otherwise read as 0 coins.
bool ServerCoins(const Server::BaseResponseDataStruct& answer, int& coins) {
  const platform::JsonValue* user = Server::ResponseFieldReader::Find(answer.JsonData, "user");
  if (!user || !user->is_object() || !Server::ResponseFieldReader::Has(*user, "coins"))
    return false;
  coins = answer.UserResponseData.Coins;
  // A figure of -1 means not reported, the same convention as in Currency::SyncWithServer.
  return coins != -1;
}

bool IsPaymentEnabled() {
  // Without tuning, payments count as enabled, so LoadValues creates its slots locked.
  return Balancing::Instance ? Balancing::Instance->IsPaymentEnabled() : true;
}

// Wider than GetAllBusyConverterSlots, which leaves Active slots out; this count can therefore
// exceed the number sent in an end request.
bool IsBusy(SlotState s) {
  return s == SlotState::Converting || s == SlotState::Finshed || s == SlotState::Active;
}
bool IsConverting(SlotState s) {
  return s == SlotState::Converting || s == SlotState::Active;
}

}  // namespace

void CurrencyConverterController::Awake() {
  Instance = this;
  videoWait_.onNoVideo = [] { OpenDialog(UI::FeedbackScreenType::NoMoreVideos); };
}

void CurrencyConverterController::OnEnable() {
  subscriptions_ += TimeController::OnTickAction.Subscribe([this] { HandleOnTickAction(); });
  subscriptions_ += Quiz::FyberController::OnVideoAdNotAvailable.Subscribe(
      [this] { videoWait_.HandleOnVideoAdNotAvailable(); });
  subscriptions_ += UI::UIController::OnGameScreenChanged.Subscribe(
      [this](UI::UIController::GameScreen screen, UI::UIController::GameScreenTab tab,
             const UI::UIController::Params&) { HandleOnGameScreenChanged(screen, tab); });
  // The event is class-wide and carries only the id, so the handler compares it with the followed
  // slot.
  subscriptions_ += ConverterSlot::OnSlotStateChanged.Subscribe(
      [this](int id, SlotState state) { HandleOnSlotStateChanged(id, state); });
  subscriptions_ += UI::UIDiamondCard::OnActiveDiamondCardSelected.Subscribe(
      [this](DiamondCardState::State state, const DiamondCardData& cardData) {
        HandleOnActiveDiamondCardSelected(state, cardData);
      });
  // A failed end request frees the way for the next one.
  subscriptions_ += Server::ServerCommunicationController::OnServerRequestFailed.Subscribe(
      [this](CustomEnum::RequestType type, int64_t code, const std::string&) {
        if (type == CustomEnum::RequestType::EndMassConvertingGold) endRequestInFlight_ = 0;
        if (type == CustomEnum::RequestType::StartMassConvertingGold) {
          startRequestOut_ = false;
          // With code 0 the start is treated as unanswered: the server may have started the run
          // and charged for it, so the outcome has to be found out. Other codes just free the way
          // for another start.
          if (code == 0) HandleOnStartAnswerLost();
        }
      });
  // The finished-offer answer requested after a lost start comes in by this event; without a lost
  // start the call returns at once.
  subscriptions_ += Offerwall::OfferwallController::OnReceiveReward.Subscribe(
      [this](bool) { SettleLostStart(); });
}

void CurrencyConverterController::OnDisable() {
  subscriptions_.Clear();
  videoWait_.Stop();
}

void CurrencyConverterController::OnDestroy() {
  // A newer object may have registered itself already, and its registration must survive this
  // one's end.
  if (Instance == this) Instance = nullptr;
}

int CurrencyConverterController::GetHighestCardUpgradeLevel() {
  return UpgradeController::GetHighestCardUpgradeLevel();
}

// Null without tuning or without a card of that level, so callers must check. The pointer leads
// into the tuning's own list; the callers here use it at once and do not keep it.
const DiamondCardData* CurrencyConverterController::GetDiamondCardDataByLevel(int level) const {
  if (!Balancing::Instance) return nullptr;
  for (const auto& card : Balancing::Instance->DiamondCardData) {
    if (card.Level == level) return &card;
  }
  return nullptr;
}

int CurrencyConverterController::GetConverterCapacityByLevel(int upgradeLevel) const {
  const DiamondCardData* card = GetDiamondCardDataByLevel(upgradeLevel);
  if (!card) {
    // The tuning should carry a card for every level; without one the level has no slots.
    engine::Log::Warning("CurrencyConverter | No diamond card of level " +
                         std::to_string(upgradeLevel) + "; its capacity counts as 0");
    return 0;
  }
  return std::max(card->Capacity(), 0);
}

// The order matters: create the slots, restore their saved state, unlock what the card level
// allows, then publish the counters. Unlocking counts the slots that are not locked, so it has to
// see the restored states.
void CurrencyConverterController::LoadValues() {
  // One slot per diamond of the highest card level; payments off means every slot starts open.
  const int capacity = GetConverterCapacityByLevel(kHighestCardLevel);
  const SlotState initial = IsPaymentEnabled() ? SlotState::Locked : SlotState::Idle;
  // Each new slot takes the current list size as its id, so id and index are equal;
  // GetConverterSlotById relies on that.
  while (static_cast<int>(converterSlots_.size()) < capacity) {
    converterSlots_.push_back(
        std::make_unique<ConverterSlot>(static_cast<int>(converterSlots_.size()), initial));
  }
  if (static_cast<int>(converterSlots_.size()) > capacity)
    converterSlots_.resize(static_cast<size_t>(std::max(capacity, 0)));

  const std::string text = platform::PlayerPrefs::GetString(SaveKey);
  if (text.empty()) {
    // A first start has no save yet: a normal case, noted at debug level.
    engine::Log::Debug("CurrencyConverter | Unable to load save, no CurrencyConverterSave found!");
  } else {
    const platform::JsonValue save = platform::Json::ParseObject(text);
    const platform::JsonValue* slots = platform::Json::Find(save, "converterSlots");
    if (!slots) {
      engine::Log::Error(
          "CurrencyConverter | Unable to load save, no field 'converterSlots' was found!");
    } else {
      engine::Log::Debug("ConverterSlots: " + platform::Json::Dump(*slots));
      if (!slots->is_array()) {
        engine::Log::Error(
            "CurrencyConverter | Unable to load save, field 'converterSlots' is no Array!");
      } else {
        // The shorter list sets the limit: saved entries beyond the capacity are ignored, and
        // slots beyond the save keep their initial state.
        for (size_t i = 0; i < slots->size() && i < converterSlots_.size(); ++i) {
          converterSlots_[i]->Deserialize((*slots)[i]);
        }
      }
    }
  }
  UpdateLocalUnlockedSlots();
  UpdateVars();
}

// Writes two separate entries, the slots with their version and the card's record, so both belong
// to the same moment.
void CurrencyConverterController::SaveValues() {
  platform::JsonValue save = platform::JsonValue::object();
  save["ConverterVersion"] = CurrentConverterVersion;
  platform::JsonValue slots = platform::JsonValue::array();
  for (const auto& slot : converterSlots_) slots.push_back(slot->Serialize());
  save["converterSlots"] = std::move(slots);
  platform::PlayerPrefs::SetString(SaveKey, platform::Json::Dump(save));
  MyActiveDiamondCardState().Save();
}

int CurrencyConverterController::ConverterVersion() {
  if (converterVersion_ > 0) return converterVersion_;
  const std::string text = platform::PlayerPrefs::GetString(SaveKey);
  // Nothing is remembered in this case, so a save written later is still read.
  if (text.empty()) return 1;
  converterVersion_ =
      platform::Json::GetInt(platform::Json::ParseObject(text), "ConverterVersion", 1);
  return converterVersion_;
}

// Loads the record on first use and gives it a slot to follow: the converting slot that ends last,
// otherwise the first one. While no slots exist Slot stays null and the next call tries again.
// Once chosen it is kept here; CheckSlotStatesValid is what picks anew.
ActiveDiamondCardState& CurrencyConverterController::MyActiveDiamondCardState() {
  if (!activeDiamondCardState_) {
    const std::string text = platform::PlayerPrefs::GetString(ActiveDiamondCardState::SaveKey);
    activeDiamondCardState_ = text.empty() ? std::make_shared<ActiveDiamondCardState>()
                                           : ActiveDiamondCardState::Parse(text);
  }
  if (!activeDiamondCardState_->Slot) {
    ConverterSlot* slot = GetLastConverterSlotToFinish();
    if (!slot && !converterSlots_.empty()) slot = converterSlots_.front().get();
    activeDiamondCardState_->Slot = slot;
  }
  return *activeDiamondCardState_;
}

void CurrencyConverterController::SetMyActiveDiamondCardState(
    std::shared_ptr<ActiveDiamondCardState> state) {
  if (!state) return;
  activeDiamondCardState_ = std::move(state);
  // Saved before the event, so a subscriber that reads the stored record finds the new one. Null
  // is ignored above, which keeps the current record.
  activeDiamondCardState_->Save();
  OnActiveDiamondCardStateChanged.Raise(*activeDiamondCardState_);
}

void CurrencyConverterController::SetActiveDiamondCardState(DiamondCardState::State state) {
  // This call also makes sure the shared pointer passed on below is not null.
  ActiveDiamondCardState& record = MyActiveDiamondCardState();
  record.State = state;
  // Idle ends a run, and the boosts are counted per run.
  if (state == DiamondCardState::State::Idle) record.BoostCount = 0;
  SetMyActiveDiamondCardState(activeDiamondCardState_);
}

void CurrencyConverterController::UpdateLocalUnlockedSlots() {
  const int target = GetConverterCapacityByLevel(GetHighestCardUpgradeLevel());
  // With a capacity of 3 and 1 slot unlocked, 2 are missing and the first two locked slots open. A
  // negative number skips the loop, so a smaller capacity does not lock slots again.
  const int missing = target - GetUnlockedSlotsCount();
  for (int i = 0; i < missing; ++i) {
    for (const auto& slot : converterSlots_) {
      if (slot->State == SlotState::Locked) {
        // Goes through SetState, so the counters are refreshed by the slot event for each slot
        // opened.
        slot->SetState(SlotState::Idle);
        break;
      }
    }
  }
}

ConverterSlot* CurrencyConverterController::GetConverterSlotById(int id) const {
  if (id < 0 || id >= static_cast<int>(converterSlots_.size())) return nullptr;
  return converterSlots_[static_cast<size_t>(id)].get();
}

ConverterSlot* CurrencyConverterController::GetNextConverterSlotOfState(SlotState state) const {
  for (const auto& slot : converterSlots_)
    if (slot->State == state) return slot.get();
  return nullptr;
}

// Prefers the converting slot with the latest end, then a finished one, then simply the first
// slot, whose state can be anything. Null only for an empty list.
ConverterSlot* CurrencyConverterController::GetSlotWithTheLeastProgress() const {
  if (ConverterSlot* last = GetLastConverterSlotToFinish()) return last;
  if (ConverterSlot* finished = GetNextConverterSlotOfState(SlotState::Finshed)) return finished;
  return converterSlots_.empty() ? nullptr : converterSlots_.front().get();
}

ConverterSlot* CurrencyConverterController::GetLastConverterSlotToFinish() const {
  ConverterSlot* last = nullptr;
  for (const auto& slot : converterSlots_) {
    if (slot->State != SlotState::Converting) continue;
    // The strict comparison keeps the lower id when two slots end at the same time, as slots
    // filled in one batch nearly do.
    if (!last || slot->EndTimeUtc > last->EndTimeUtc) last = slot.get();
  }
  return last;
}

std::vector<ConverterSlot*> CurrencyConverterController::GetAllConverterSlotsOfState(
    SlotState state) const {
  std::vector<ConverterSlot*> slots;
  for (const auto& slot : converterSlots_)
    if (slot->State == state) slots.push_back(slot.get());
  return slots;
}

// Finished slots come first, so when the server confirms fewer than all, the ready ones are
// collected before a running one is cut short.
std::vector<ConverterSlot*> CurrencyConverterController::GetAllBusyConverterSlots() const {
  std::vector<ConverterSlot*> slots = GetAllConverterSlotsOfState(SlotState::Finshed);
  for (ConverterSlot* slot : GetAllConverterSlotsOfState(SlotState::Converting))
    slots.push_back(slot);
  return slots;
}

int CurrencyConverterController::GetBusySlotsCount() const {
  int count = 0;
  for (const auto& slot : converterSlots_) count += IsBusy(slot->State) ? 1 : 0;
  return count;
}

int CurrencyConverterController::GetConvertingSlotsCount() const {
  int count = 0;
  for (const auto& slot : converterSlots_) count += IsConverting(slot->State) ? 1 : 0;
  return count;
}

int CurrencyConverterController::GetUnlockedSlotsCount() const {
  int count = 0;
  for (const auto& slot : converterSlots_) count += slot->State != SlotState::Locked ? 1 : 0;
  return count;
}

int CurrencyConverterController::GetConverterCosts() const {
  const DiamondCardData* card = GetDiamondCardDataByLevel(GetHighestCardUpgradeLevel());
  return card ? card->CoinRequirement : 0;
}

// Counts batches, not slots: filling three slots at once adds 1. The tutorial steps use a count of
// 1 to recognise the first run.
int CurrencyConverterController::ConverterStartCount() {
  return platform::PlayerPrefs::GetInt(ConverterStartCountKey, 0);
}

void CurrencyConverterController::SetConverterStartCount(int count) {
  platform::PlayerPrefs::SetInt(ConverterStartCountKey, count);
}

int CurrencyConverterController::ConverterBoostCount() {
  return platform::PlayerPrefs::GetInt(ConverterBoostCountKey, 0);
}

void CurrencyConverterController::SetConverterBoostCount(int count) {
  platform::PlayerPrefs::SetInt(ConverterBoostCountKey, count);
}

// Applies a start or an end answer in a fixed order: free the request markers, stop on a refusal,
// change the slots, take over the coin figure, then compare the converting slots with the server's
// number. The counters are refreshed last because Idle raises no event.
void CurrencyConverterController::HandleOnCurrencyResponse(
    const Server::BaseResponseDataStruct& responseData, CustomEnum::RequestType requestType) {
  if (requestType == CustomEnum::RequestType::StartMassConvertingGold) startRequestOut_ = false;
  const bool isEnd = requestType == CustomEnum::RequestType::EndMassConvertingGold;
  // Any answer ends the wait for it, a refusal too: the next end request may go out.
  if (isEnd) endRequestInFlight_ = 0;
  if (responseData.Status == CustomEnum::ServerResponseStatusCode::Failure) return;
  const int activeSlots = responseData.CurrencyResponseData.ActiveSlots;
  if (isEnd) {
    // Must come before the slots are set idle below: an idle slot can no longer be collected, and
    // its diamond would be lost.
    StartToCollectAllBusyDiamondSlotsAfterServerResponse(
        responseData.CurrencyResponseData.SuccessfulActions);
    // The server converts nothing any more: every unlocked slot is free; locked ones keep the
    // card level's lock.
    if (activeSlots == 0)
      for (const auto& slot : converterSlots_)
        if (slot->State != SlotState::Locked) slot->Idle();
  } else {
    StartToConvertGoldAfterServerResponse(responseData.CurrencyResponseData.SuccessfulActions);
  }

  int serverCoins = 0;
  // This class does not subtract the start's cost itself; the balance follows the figure in the
  // answer.
  if (ServerCoins(responseData, serverCoins)) {
    ServerBalance::Apply(Currency::GetShared(CurrencyType::Coin), serverCoins);
  }

  // Counted after the changes above. If the server reports 3 active slots and 1 converts here, 2
  // more idle slots are started; a surplus on this side is left alone.
  const int converting = GetConvertingSlotsCount();
  if (activeSlots > 0 && activeSlots > converting)
    StartToConvertGoldAfterServerResponse(activeSlots - converting);
  // An end answer with active slots left asks nothing further here: the slots still converting
  // end with the next finish of the card's slot or the next entry to the converter screen.
  UpdateVars();
}

// Asks the server to end as many conversions as there are finished and converting slots; the
// request carries a number, not ids. Nothing changes locally until the answer arrives.
void CurrencyConverterController::CollectAllWorkingDiamondSlots() {
  const int busy = static_cast<int>(GetAllBusyConverterSlots().size());
  if (busy == 0) return;
  // The same request is out already: its answer collects these slots.
  if (endRequestInFlight_ == busy) return;
  if (!Server::CurrencyServerCommunicationController::Instance) return;
  // Set before sending, so an answer or failure that arrives during the call can clear it. A
  // different busy count does not match the marker and sends a new request.
  endRequestInFlight_ = busy;
  Server::CurrencyServerCommunicationController::Instance->SendEndMassConvertGold(busy);
}

void CurrencyConverterController::StartToCollectAllBusyDiamondSlotsAfterServerResponse(int count) {
  const std::vector<ConverterSlot*> busy = GetAllBusyConverterSlots();
  if (count < 1 || busy.empty()) return;
  // BoostProgress below finishes slots, and each finish of the followed slot would send another
  // end request; HandleOnSlotStateChanged checks this flag to prevent that.
  collectingAfterServerResponse_ = true;
  // The server's count is capped by the slots that exist here: 5 confirmed with 3 busy collects 3.
  const size_t n = std::min(busy.size(), static_cast<size_t>(count));
  for (size_t i = 0; i < n; ++i) {
    ConverterSlot& slot = *busy[i];
    // A collected slot is Idle afterwards, so the next condition does not hold for it and it pays
    // out once.
    if (slot.State == SlotState::Finshed) CollectDiamondSlot(slot);
    if (slot.State == SlotState::Converting) {
      // The server has ended this run early: finish the slot by its remaining minutes, then
      // collect it.
      slot.BoostProgress(static_cast<int>(slot.GetTimeLeft().TotalMinutes()) + 1);
      // With 12.5 minutes left the line above subtracts 12 + 1 = 13, which moves the end into the
      // past whatever the fraction. The slot is then Finshed, as CollectDiamondSlot requires.
      CollectDiamondSlot(slot);
    }
  }
  collectingAfterServerResponse_ = false;
  if (UI::UIFeedbackController::Instance)
    UI::UIFeedbackController::Instance->OpenFeedbackScreen(
        UI::FeedbackScreenType::ConverterFinished);
  if (ConverterStartCount() == 1) LogTutorialStep("DiamondsCollected");
}

// Fills idle slots from the lowest id up. It serves the normal start answer, the catch-up with the
// server's active count and a lost start that turned out to have worked.
void CurrencyConverterController::StartToConvertGoldAfterServerResponse(int count) {
  const std::vector<ConverterSlot*> idle = GetAllConverterSlotsOfState(SlotState::Idle);
  if (count < 1 || idle.empty()) return;
  const DiamondCardData* card = GetDiamondCardDataByLevel(GetHighestCardUpgradeLevel());
  // Without a card the run lasts 0 minutes, so the slot finishes at its next check.
  const int minutes = card ? card->DurationInMinutes : 0;
  const size_t n = std::min(idle.size(), static_cast<size_t>(count));
  for (size_t i = 0; i < n; ++i) {
    idle[i]->StartConverting(TimeController::CurrentServerUTCTime() +
                             platform::TimeSpan::FromMinutes(minutes));
  }
  const int startsBefore = ConverterStartCount();
  // Raised once for the batch and after the slots have started; the value from before decides
  // whether this was the first start.
  SetConverterStartCount(startsBefore + 1);
  if (startsBefore == 0) LogTutorialStep("ConverterStarted");
}

void CurrencyConverterController::CollectDiamondSlot(ConverterSlot& slot) {
  // Makes a repeated call harmless: the first one sets the slot Idle, so a slot yields one diamond
  // per run.
  if (slot.State != SlotState::Finshed) return;
  slot.SetState(SlotState::Idle);
  Currency::GetShared(CurrencyType::Diamond).Add(1);
}

void CurrencyConverterController::HandleOnSlotStateChanged(int id, SlotState state) {
  // The counters cover all slots, so they are refreshed before the filter below drops events of
  // slots the card does not follow.
  UpdateVars();
  ActiveDiamondCardState& card = MyActiveDiamondCardState();
  if (!card.Slot || card.Slot->Id != id) return;
  switch (state) {
    case SlotState::Idle:
      SetActiveDiamondCardState(DiamondCardState::State::Idle);
      break;
    case SlotState::Converting:
      SetActiveDiamondCardState(DiamondCardState::State::Transferring);
      break;
    case SlotState::Finshed:
      // A finish only asks the server to end the run; the diamonds come with the answer. During a
      // collection the answer is already here, so no further request is sent.
      if (!collectingAfterServerResponse_) CollectAllWorkingDiamondSlots();
      break;
    case SlotState::Locked:
    case SlotState::Active:
      break;
  }
}

// Publishes the counts through shared variables found by name, so these names must match those the
// readers use. The first one includes finished slots, since it uses the wider busy count.
void CurrencyConverterController::UpdateVars() {
  using ScriptableObjects::Variables::IntVariable;
  IntVariable::GetShared("converterProcessingDiamonds").SetValue(GetBusySlotsCount());
  IntVariable::GetShared("converterDiamondsToCollect")
      .SetValue(static_cast<int32_t>(GetAllConverterSlotsOfState(SlotState::Finshed).size()));
  IntVariable::GetShared("converterCapacity").SetValue(GetUnlockedSlotsCount());
}

void CurrencyConverterController::BoostAllConvertingSlots() {
  engine::Log::Debug("CurrencyConverterController | BoostAllConvertingSlots");
  // Raised before the end times move; OnConverterBoosted at the end follows once the times and
  // counts are updated.
  OnBoostAllConvertingSlots.Raise();
  if (auto* feedback = UI::UIFeedbackController::Instance) {
    const bool maxed = UpgradeController::HasHighestRoboUpgrade();
    UI::FeedbackScreenDataPtr record = feedback->GetFeedbackScreenData(
        maxed ? UI::FeedbackScreenType::BoostSuccessfullyMaxUpgraded
              : UI::FeedbackScreenType::BoostSuccessfullyAskUpgrade);
    if (record) {
      record->ImageSpriteString =
          maxed ? UpgradeController::GetCurrentRoboUpgradeLogoSpriteName()
                : UpgradeController::GetRoboUpgradeLogoSpriteName(GetHighestCardUpgradeLevel() + 1);
      feedback->OpenFeedbackScreen(record);
    }
  }
  const int minutes = BoostMinutes();
  // Works on a list taken beforehand, because a slot finished by the boost raises events that can
  // change other slots. A finish of the followed slot also requests the collection.
  for (ConverterSlot* slot : GetAllConverterSlotsOfState(SlotState::Converting))
    slot->BoostProgress(minutes);
  if (OneSignalController::Instance) OneSignalController::Instance->DeleteTag("HasNotBoosted");
  const int boosts = ConverterBoostCount() + 1;
  SetConverterBoostCount(boosts);
  // Changed in memory only; it reaches the preferences with the next save of the record.
  MyActiveDiamondCardState().BoostCount += 1;
  if (ConverterStartCount() == 1) LogTutorialStep("ConverterBoosted");
  if (AnalyticsController::Instance)
    AnalyticsController::Instance->SetUserProperty("ConverterBoostCount", std::to_string(boosts));
  OnConverterBoosted.Raise();
}

bool CurrencyConverterController::IsInConverterScreen() {
  using UI::UIController;
  // No tab counts as the bank tab, the same rule the coin dialog uses.
  return UIController::CurrentGameScreen() == UIController::GameScreen::Bank &&
         (UIController::CurrentGameScreenTab() == UIController::GameScreenTab::None ||
          UIController::CurrentGameScreenTab() == UIController::GameScreenTab::Bank_Bank);
}

// A tap means different things by card state: during a run it offers a video for a boost, on an
// idle card it starts a run if the coins suffice. Other states are ignored.
void CurrencyConverterController::HandleOnActiveDiamondCardSelected(
    DiamondCardState::State state, const DiamondCardData& cardData) {
  if (state == DiamondCardState::State::Transferring) {
    ShowRewardedVideoForSlotBoost();
    return;
  }
  if (state != DiamondCardState::State::Idle) return;
  const int coins = Currency::GetShared(CurrencyType::Coin).Amount();
  // With a cost of 500 and 420 coins the dialog's title names the missing 80; exactly 500 coins
  // are enough.
  if (coins < cardData.CoinRequirement) {
    auto* feedback = UI::UIFeedbackController::Instance;
    if (!feedback) return;
    UI::FeedbackScreenDataPtr record =
        feedback->GetFeedbackScreenData(UI::FeedbackScreenType::NotEnoughCoinsConverter);
    if (!record) return;
    // Built from the localized template each time, because the number replaces the placeholder in
    // the text.
    record->TitleKey =
        ReplaceValue(Helpers::GetLocalizedString("Feedback.Converter.NotEnoughCoins.Title"),
                     std::to_string(cardData.CoinRequirement - coins));
    feedback->OpenFeedbackScreen(record);
    return;
  }
  StartConvertingDiamonds();
}

void CurrencyConverterController::StartConvertingDiamonds() {
  const DiamondCardData* card = GetDiamondCardDataByLevel(GetHighestCardUpgradeLevel());
  if (!card) {
    engine::Log::Warning("CurrencyConverter | No diamond card of level " +
                         std::to_string(GetHighestCardUpgradeLevel()) + "; nothing to start");
    return;
  }
  // One run at a time: a second tap while the start is out, or before a lost start answer is
  // settled, would be charged again.
  if (unsettledStart_) {
    ShowStartBeingChecked();
    return;
  }
  if (startRequestOut_) return;
  if (!Server::CurrencyServerCommunicationController::Instance) return;
  startRequestOut_ = true;
  // Cost and diamonds are kept for the case that no answer comes; HandleOnStartAnswerLost needs
  // them after the card may have changed.
  startRequestCost_ = card->CoinRequirement;
  startRequestDiamonds_ = card->DiamondOutcome;
  Server::CurrencyServerCommunicationController::Instance->SendStartMassConvertGold(
      card->DiamondOutcome);
}

// Records the balance from before any answer, then asks for the finished offers, whose answer
// brings a fresh coin figure. Until SettleLostStart has compared the two, StartConvertingDiamonds
// refuses a new start.
void CurrencyConverterController::HandleOnStartAnswerLost() {
  UnsettledStart start;
  start.CoinsBefore = Currency::GetShared(CurrencyType::Coin).Amount();
  start.Cost = startRequestCost_;
  start.Diamonds = startRequestDiamonds_;
  unsettledStart_ = start;
  engine::Log::Warning(
      "CurrencyConverter | No answer to the converter start; checking with the "
      "next finished-offer answer whether the run started");
  ShowStartBeingChecked();
  if (auto* channel = Server::PreOfferwallServerCommunicationController::Instance)
    channel->GetFinishedOffers();
}

void CurrencyConverterController::SettleLostStart() {
  if (!unsettledStart_) return;
  const UnsettledStart start = *unsettledStart_;
  // Cleared before any slot changes, so a second reward event finds nothing to settle and cannot
  // start the run twice.
  unsettledStart_.reset();
  // The answer has set the coins to the server's figure.
  const bool started =
      Currency::GetShared(CurrencyType::Coin).Amount() <= start.CoinsBefore - start.Cost;
  engine::Log::Debug(std::string("CurrencyConverter | The converter start whose answer was lost ") +
                     (started ? "started a run" : "started nothing"));
  // With 1000 coins before and a cost of 300, a balance of 700 or less counts as started; at 1000
  // nothing was charged and the player may start again.
  if (!started) return;
  StartToConvertGoldAfterServerResponse(start.Diamonds);
  UpdateVars();
  // Saves right away, so the recovered run does not depend on a later save.
  if (SaveController::Instance) SaveController::Instance->Save();
}

void CurrencyConverterController::ShowStartBeingChecked() {
  UI::UIFeedbackController* feedback = UI::UIFeedbackController::Instance;
  if (!feedback) return;
  const UI::FeedbackScreenDataPtr error =
      feedback->GetFeedbackScreenData(UI::FeedbackScreenType::ServerError);
  if (!error) return;
  // A copy, so the error dialog keeps its own texts.
  auto record = std::make_shared<UI::FeedbackScreenData>(*error);
  record->TitleKey = UI::LocalizedString(Helpers::GetLocalizedString("Converter.Checking.Title"));
  record->FirstDescriptionKey =
      UI::LocalizedString(Helpers::GetLocalizedString("Converter.Checking.Desc"));
  feedback->OpenFeedbackScreen(record);
}

void CurrencyConverterController::ShowRewardedVideoForSlotBoost() {
  StartRewardedVideoForConverterAction(Offerwall::VideoAdSource::BoostConverterSlot);
}

// Starts the wait for a video and nothing more; the boost itself is applied by
// BoostAllConvertingSlots.
void CurrencyConverterController::StartRewardedVideoForConverterAction(
    Offerwall::VideoAdSource source) {
  videoWait_.Start(*this, source);
}

void CurrencyConverterController::HandleOnGameScreenChanged(UI::UIController::GameScreen,
                                                            UI::UIController::GameScreenTab) {
  if (!IsInConverterScreen()) return;
  // An entry sends at most one end request of its own; one left unanswered from before (a
  // dropped request) does not hold it back.
  endRequestInFlight_ = 0;
  // The followed slot is chosen before the finish checks, because a finish leads to a collection
  // only when it belongs to that slot.
  CheckSlotStatesValid();
  UpdateSlotStates();
  // Only a stored save of the old version is upgraded: a new player without any save is no
  // existing user and keeps the first-time steps.
  const bool oldSave =
      ConverterVersion() <= 1 && !platform::PlayerPrefs::GetString(SaveKey).empty();
  if (oldSave)
    UpgradeConverterSavegame();
  else
    CheckEndConversion();
}

// Brings the card's record in line with the slots: it picks the slot to follow again and derives
// the card state from it.
void CurrencyConverterController::CheckSlotStatesValid() {
  ActiveDiamondCardState& card = MyActiveDiamondCardState();
  if (GetBusySlotsCount() == 0) {
    card.Slot = converterSlots_.empty() ? nullptr : converterSlots_.front().get();
    if (card.State != DiamondCardState::State::Idle)
      SetActiveDiamondCardState(DiamondCardState::State::Idle);
    return;
  }
  ConverterSlot* slot = GetSlotWithTheLeastProgress();
  card.Slot = slot;
  if (!slot) return;
  // Can happen although a slot is busy: if only Active slots are, the choice falls back to the
  // first slot, which may be idle.
  if (slot->State == SlotState::Idle) {
    SetActiveDiamondCardState(DiamondCardState::State::Idle);
  } else if (slot->State == SlotState::Finshed) {
    // The request goes out before the card is set idle; the slots themselves stay finished until
    // the answer.
    CollectAllWorkingDiamondSlots();
    SetActiveDiamondCardState(DiamondCardState::State::Idle);
  } else {
    SetActiveDiamondCardState(DiamondCardState::State::Transferring);
  }
}

void CurrencyConverterController::UpdateSlotStates() {
  // A finish can send a request and change other slots, so the loop runs over a list taken first.
  std::vector<ConverterSlot*> slots;
  for (const auto& slot : converterSlots_) slots.push_back(slot.get());
  for (ConverterSlot* slot : slots) slot->CheckFinished(false);
}

void CurrencyConverterController::CheckEndConversion() {
  ActiveDiamondCardState& card = MyActiveDiamondCardState();
  if (!card.Slot || card.Slot->State == SlotState::Idle) return;
  // A slot that is already Finshed while the card still shows Transferring is checked by force,
  // which raises its event again and so requests the collection once more.
  if (card.Slot->State == SlotState::Finshed)
    card.Slot->CheckFinished(card.State == DiamondCardState::State::Transferring);
  else
    card.Slot->CheckFinished(false);
}

void CurrencyConverterController::UpgradeConverterSavegame() {
  CollectAllWorkingDiamondSlots();
  Tutorial::UserExperienceController::SetExistingUserState();
  // Written last, so the save carries the current version number along with the slots as they are
  // after the request.
  SaveValues();
}

void CurrencyConverterController::HandleOnTickAction() {
  // Other screens need no ticks: end times are absolute, so the check on the next entry finishes
  // whatever ran out meanwhile.
  if (IsInConverterScreen()) UpdateSlotStates();
}

}  // namespace com::ondrel::Velmora::Scripts
