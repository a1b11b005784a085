// The converter machine's slots and the active diamond card as the save game keeps them: the slot
// list sized by the highest card level, restored from "CurrencyConverterSave" (version 2) and
// unlocked up to the active card's capacity, plus the queries the other subsystems ask.
#pragma once

#include <memory>
#include <vector>

#include "economy/ActiveDiamondCardState.h"
#include "economy/ConverterSlot.h"
#include "economy/DiamondCardData.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "server/RequestType.h"

namespace com::ondrel::Velmora::Scripts {

namespace Server {
struct BaseResponseDataStruct;
}

class CurrencyConverterController : public engine::Component {
 public:
  // Raised when a converter-boost video was credited (the converter machine takes it up).
  static engine::Event<> OnBoostAllConvertingSlots;
  // A "fyber_boost" transaction arrived: every converting slot gets its video boost.
  void BoostAllConvertingSlots();
  static CurrencyConverterController* Instance;

  static constexpr const char* SaveKey = "CurrencyConverterSave";
  static constexpr int CurrentConverterVersion = 2;
  static constexpr const char* ConverterStartCountKey = "ConverterStartCount";

  // Raised by every write of the card record.
  static engine::Event<const ActiveDiamondCardState&> OnActiveDiamondCardStateChanged;

  // Rebuilds the slot list, restores it from the save and unlocks slots to the card's capacity.
  void LoadValues();
  // {"ConverterVersion": 2, "converterSlots": [...]} under "CurrencyConverterSave", then the card
  // record.
  void SaveValues();

  // The answers of the mass start (142) and mass end (143), unless their status is Failure:
  // starts or collects the slots the server processed, resets every slot after an end with no
  // active slot left, takes the server's coin figure (unless -1), starts the slots the server
  // counts as converting beyond the local ones, and after an end with active slots asks to end
  // them too.
  void HandleOnCurrencyResponse(const Server::BaseResponseDataStruct& responseData,
                                CustomEnum::RequestType requestType);
  // Asks the backend to end every busy slot (143 with their count); sends nothing without one.
  void CollectAllWorkingDiamondSlots();

  // Runs started so far, stored at once under "ConverterStartCount" (0 when absent).
  static int ConverterStartCount();
  static void SetConverterStartCount(int count);

  // The version of the stored save: 1 for a save without one (or none at all).
  int ConverterVersion();

  // The card record, read from "MyActiveDiamondCardState" on first use.
  ActiveDiamondCardState& MyActiveDiamondCardState();
  void SetMyActiveDiamondCardState(std::shared_ptr<ActiveDiamondCardState> state);
  // Sets the state (Idle also clears the boosts) and writes the record back.
  void SetActiveDiamondCardState(DiamondCardState::State state);

  const DiamondCardData* GetDiamondCardDataByLevel(int level) const;
  int GetConverterCapacityByLevel(int upgradeLevel) const;
  // Unlocks the first locked slots until the active card level's capacity is unlocked.
  void UpdateLocalUnlockedSlots();

  const std::vector<std::unique_ptr<ConverterSlot>>& ConverterSlots() const {
    return converterSlots_;
  }
  ConverterSlot* GetConverterSlotById(int id) const;
  // The slots in that state, in list order.
  std::vector<ConverterSlot*> GetAllConverterSlotsOfState(ConverterSlot::SlotState state) const;
  // The Finshed slots, then the Converting ones, each in list order.
  std::vector<ConverterSlot*> GetAllBusyConverterSlots() const;
  ConverterSlot* GetLastConverterSlotToFinish() const;
  int GetBusySlotsCount() const;
  int GetConvertingSlotsCount() const;
  int GetUnlockedSlotsCount() const;
  int GetTotalDiamondsInWork() const { return GetBusySlotsCount(); }
  // The coin requirement of the active card level's row; 0 without one.
  int GetConverterCosts() const;

  // The highest robo upgrade level owned, 0 to 3 (the flags "HasRoboUpgradeLevel1" to 3).
  static int GetHighestCardUpgradeLevel();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void StartToCollectAllBusyDiamondSlotsAfterServerResponse(int count);
  void StartToConvertGoldAfterServerResponse(int count);
  void CollectDiamondSlot(ConverterSlot& slot);
  void HandleOnSlotStateChanged(int id, ConverterSlot::SlotState state);
  // Publishes the busy, finished and unlocked slot counts to the shared figures.
  void UpdateVars();

  engine::Subscriptions subscriptions_;
  // Set while an end answer collects its slots: the card's slot finishing on the way is being
  // collected already and must not ask the backend to end the run again.
  bool collectingAfterServerResponse_ = false;
  std::vector<std::unique_ptr<ConverterSlot>> converterSlots_;
  std::shared_ptr<ActiveDiamondCardState> activeDiamondCardState_;
  int converterVersion_ = 0;
};

}  // namespace com::ondrel::Velmora::Scripts
