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

namespace com::ondrel::Velmora::Scripts {

class CurrencyConverterController : public engine::Component {
 public:
  static CurrencyConverterController* Instance;

  static constexpr const char* SaveKey = "CurrencyConverterSave";
  static constexpr int CurrentConverterVersion = 2;

  // Raised by every write of the card record.
  static engine::Event<const ActiveDiamondCardState&> OnActiveDiamondCardStateChanged;

  // Rebuilds the slot list, restores it from the save and unlocks slots to the card's capacity.
  void LoadValues();
  // {"ConverterVersion": 2, "converterSlots": [...]} under "CurrencyConverterSave", then the card
  // record.
  void SaveValues();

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
  void OnDestroy() override;

 private:
  std::vector<std::unique_ptr<ConverterSlot>> converterSlots_;
  std::shared_ptr<ActiveDiamondCardState> activeDiamondCardState_;
  int converterVersion_ = 0;
};

}  // namespace com::ondrel::Velmora::Scripts
