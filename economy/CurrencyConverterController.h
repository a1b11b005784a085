// The converter machine's slots and the active diamond card as the save game keeps them: the slot
// list sized by the highest card level, restored from "CurrencyConverterSave" (version 2) and
// unlocked up to the active card's capacity, plus the queries the other subsystems ask.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "economy/ActiveDiamondCardState.h"
#include "economy/ConverterSlot.h"
#include "economy/DiamondCardData.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "offers/RewardedVideoWait.h"
#include "server/RequestType.h"
#include "ui/UIController.h"

namespace com::ondrel::Velmora::Scripts {

namespace Server {
struct BaseResponseDataStruct;
}

class CurrencyConverterController : public engine::Component {
 public:
  // Raised when a converter-boost video was credited, before the boost runs.
  static engine::Event<> OnBoostAllConvertingSlots;
  // Raised as the last step of every boost.
  static engine::Event<> OnConverterBoosted;
  // A "fyber_boost" transaction arrived: the boost dialog opens, every converting slot is
  // shortened by the tuning's boost minutes and the boost counters rise.
  void BoostAllConvertingSlots();
  static CurrencyConverterController* Instance;

  static constexpr const char* SaveKey = "CurrencyConverterSave";
  static constexpr int CurrentConverterVersion = 2;
  static constexpr const char* ConverterStartCountKey = "ConverterStartCount";
  static constexpr const char* ConverterBoostCountKey = "ConverterBoostCount";

  // Raised by every write of the card record.
  static engine::Event<const ActiveDiamondCardState&> OnActiveDiamondCardStateChanged;

  // Rebuilds the slot list, restores it from the save and unlocks slots to the card's capacity.
  void LoadValues();
  // {"ConverterVersion": 2, "converterSlots": [...]} under "CurrencyConverterSave", then the card
  // record.
  void SaveValues();

  // The answers of the mass start (142) and mass end (143), unless their status is Failure:
  // starts or collects the slots the server processed, frees every unlocked slot after an end
  // with no active slot left, takes the server's coin figure (unless -1) and starts the slots
  // the server counts as converting beyond the local ones. An end answer that still reports
  // active slots sends nothing itself: the next end request waits for a slot to finish or the
  // next entry to the converter screen.
  void HandleOnCurrencyResponse(const Server::BaseResponseDataStruct& responseData,
                                CustomEnum::RequestType requestType);
  // Asks the backend to end every busy slot (143 with their count); sends nothing without one,
  // nor while an end request of the same count is unanswered.
  void CollectAllWorkingDiamondSlots();
  // The scene's "finish now" button: the same as CollectAllWorkingDiamondSlots.
  void FinishConverterNow() { CollectAllWorkingDiamondSlots(); }
  // The scene's boost button: the boost-video wait for a converter boost.
  void ShowRewardedVideoForSlotBoost();
  // A save of version 1 or none: ends every busy slot, counts the player as an existing user
  // and stores the save in the current version.
  void UpgradeConverterSavegame();
  // The bank screen on its converter tab (no tab or Bank_Bank).
  static bool IsInConverterScreen();

  // Runs started so far, stored at once under "ConverterStartCount" (0 when absent).
  static int ConverterStartCount();
  static void SetConverterStartCount(int count);
  // Boosts so far, stored at once under "ConverterBoostCount" (0 when absent).
  static int ConverterBoostCount();
  static void SetConverterBoostCount(int count);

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
  // The first slot in that state in list order, or none.
  ConverterSlot* GetNextConverterSlotOfState(ConverterSlot::SlotState state) const;
  // The converting slot with the most time left, else the first finished one, else slot 0.
  ConverterSlot* GetSlotWithTheLeastProgress() const;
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

  // The highest robo upgrade level owned, 0 to 3 (UpgradeController's levels).
  static int GetHighestCardUpgradeLevel();

  // The card tap: a boost video while transferring, a run (or the not-enough-coins dialog)
  // while idle.
  void HandleOnActiveDiamondCardSelected(DiamondCardState::State state,
                                         const DiamondCardData& cardData);
  // Every screen change: on entering the converter screen the card is checked, the slots'
  // finish checks run and the end of the run (or the save upgrade) is checked.
  void HandleOnGameScreenChanged(UI::UIController::GameScreen screen,
                                 UI::UIController::GameScreenTab tab);
  // The app clock's second: the slots' finish checks while the converter screen is shown.
  void HandleOnTickAction();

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
  void StartConvertingDiamonds();
  void StartRewardedVideoForConverterAction(Offerwall::VideoAdSource source);
  void CheckSlotStatesValid();
  void UpdateSlotStates();
  void CheckEndConversion();
  // Publishes the busy, finished and unlocked slot counts to the shared figures.
  void UpdateVars();

  engine::Subscriptions subscriptions_;
  // Set while an end answer collects its slots: the card's slot finishing on the way is being
  // collected already and must not ask the backend to end the run again.
  bool collectingAfterServerResponse_ = false;
  // The count of the end request sent and not yet answered; 0 when none is out.
  int endRequestInFlight_ = 0;
  // A start request is out; no second run is asked for until it is answered.
  bool startRequestOut_ = false;
  int startRequestCost_ = 0;
  int startRequestDiamonds_ = 0;
  // A start whose answer never came: the server may have taken the coins and started the run.
  // The next finished-offer answer's coins tell: a drop of at least the price from the coins
  // held when the answer was lost means the run started.
  struct UnsettledStart {
    int CoinsBefore = 0;
    int Cost = 0;
    int Diamonds = 0;
  };
  std::optional<UnsettledStart> unsettledStart_;
  void HandleOnStartAnswerLost();
  void SettleLostStart();
  static void ShowStartBeingChecked();
  Offerwall::RewardedVideoWait videoWait_;
  std::vector<std::unique_ptr<ConverterSlot>> converterSlots_;
  std::shared_ptr<ActiveDiamondCardState> activeDiamondCardState_;
  int converterVersion_ = 0;
};

}  // namespace com::ondrel::Velmora::Scripts
