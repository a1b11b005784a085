#include "economy/CurrencyConverterController.h"

#include "core/Balancing.h"
#include "core/TimeController.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "platform/Json.h"
#include "platform/PlayerPrefs.h"

namespace com::ondrel::Velmora::Scripts {

CurrencyConverterController* CurrencyConverterController::Instance = nullptr;
engine::Event<const ActiveDiamondCardState&>
    CurrencyConverterController::OnActiveDiamondCardStateChanged;

namespace {

using SlotState = ConverterSlot::SlotState;

[[maybe_unused]] const bool registered = engine::Statics::Register([] {
  CurrencyConverterController::Instance = nullptr;
  CurrencyConverterController::OnActiveDiamondCardStateChanged.Clear();
});

constexpr int kHighestCardLevel = 3;

bool IsPaymentEnabled() {
  return Balancing::Instance ? Balancing::Instance->IsPaymentEnabled() : true;
}

bool IsBusy(SlotState s) {
  return s == SlotState::Converting || s == SlotState::Finshed || s == SlotState::Active;
}
bool IsConverting(SlotState s) {
  return s == SlotState::Converting || s == SlotState::Active;
}

}  // namespace

void CurrencyConverterController::Awake() {
  Instance = this;
}

void CurrencyConverterController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

int CurrencyConverterController::GetHighestCardUpgradeLevel() {
  if (platform::PlayerPrefs::GetBool("HasRoboUpgradeLevel3")) return 3;
  if (platform::PlayerPrefs::GetBool("HasRoboUpgradeLevel2")) return 2;
  if (platform::PlayerPrefs::GetBool("HasRoboUpgradeLevel1")) return 1;
  return 0;
}

const DiamondCardData* CurrencyConverterController::GetDiamondCardDataByLevel(int level) const {
  if (!Balancing::Instance) return nullptr;
  for (const auto& card : Balancing::Instance->DiamondCardData) {
    if (card.Level == level) return &card;
  }
  return nullptr;
}

int CurrencyConverterController::GetConverterCapacityByLevel(int upgradeLevel) const {
  const DiamondCardData* card = GetDiamondCardDataByLevel(upgradeLevel);
  return card ? card->Capacity() : 0;
}

void CurrencyConverterController::LoadValues() {
  // One slot per diamond of the highest card level; payments off means every slot starts open.
  const int capacity = GetConverterCapacityByLevel(kHighestCardLevel);
  const SlotState initial = IsPaymentEnabled() ? SlotState::Locked : SlotState::Idle;
  while (static_cast<int>(converterSlots_.size()) < capacity) {
    converterSlots_.push_back(
        std::make_unique<ConverterSlot>(static_cast<int>(converterSlots_.size()), initial));
  }
  if (static_cast<int>(converterSlots_.size()) > capacity)
    converterSlots_.resize(static_cast<size_t>(std::max(capacity, 0)));

  const std::string text = platform::PlayerPrefs::GetString(SaveKey);
  if (text.empty()) {
    engine::Log::Warning(
        "CurrencyConverter | Unable to load save, no CurrencyConverterSave found!");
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
        for (size_t i = 0; i < slots->size() && i < converterSlots_.size(); ++i) {
          converterSlots_[i]->Deserialize((*slots)[i]);
        }
      }
    }
  }
  UpdateLocalUnlockedSlots();
}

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
  if (text.empty()) return 1;
  converterVersion_ =
      platform::Json::GetInt(platform::Json::ParseObject(text), "ConverterVersion", 1);
  return converterVersion_;
}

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
  activeDiamondCardState_->Save();
  OnActiveDiamondCardStateChanged.Raise(*activeDiamondCardState_);
}

void CurrencyConverterController::SetActiveDiamondCardState(DiamondCardState::State state) {
  ActiveDiamondCardState& record = MyActiveDiamondCardState();
  record.State = state;
  if (state == DiamondCardState::State::Idle) record.BoostCount = 0;
  SetMyActiveDiamondCardState(activeDiamondCardState_);
}

void CurrencyConverterController::UpdateLocalUnlockedSlots() {
  const int target = GetConverterCapacityByLevel(GetHighestCardUpgradeLevel());
  const int missing = target - GetUnlockedSlotsCount();
  for (int i = 0; i < missing; ++i) {
    for (const auto& slot : converterSlots_) {
      if (slot->State == SlotState::Locked) {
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

ConverterSlot* CurrencyConverterController::GetLastConverterSlotToFinish() const {
  ConverterSlot* last = nullptr;
  for (const auto& slot : converterSlots_) {
    if (slot->State != SlotState::Converting) continue;
    if (!last || slot->EndTimeUtc > last->EndTimeUtc) last = slot.get();
  }
  return last;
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

}  // namespace com::ondrel::Velmora::Scripts
