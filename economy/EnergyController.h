// Energy between the server's corrections: regenerates one point per period up to the cap on
// the clock's one-second tick, books the refills the server grants for coins and for partner
// offers, keeps the regeneration start and the cap in the save game ("EnergySave"), opens the
// energy offer dialogs and runs the rewarded-video wait of a daily task.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "offers/OfferwallEntry.h"
#include "offers/RewardedVideoWait.h"
#include "offers/VideoAdSource.h"
#include "platform/DateTime.h"
#include "platform/TimeSpan.h"
#include "server/RequestType.h"

namespace com::ondrel::Velmora {
class Currency;
class CurrencyEnergy;
}

namespace com::ondrel::Velmora::Scripts {

namespace Server {
struct BaseResponseDataStruct;
}

class EnergyController : public engine::Component {
 public:
  static EnergyController* Instance;

  static constexpr const char* SaveKey = "EnergySave";
  static constexpr const char* UsedEnergyRefillOfferKey = "UsedEnergyRefillOffer";

  // Raised after a refill paid by a partner offer added energy.
  static engine::Event<> OnEnergyRefilledWithOffer;

  // The shared currencies; the run's shared objects unless the scene sets them.
  CurrencyEnergy* energy = nullptr;
  Currency* coins = nullptr;

  // Start of the regeneration period now running, on the app clock; unset until set.
  platform::DateTime EnergyRefillStartTimeUtc;
  // 0 until the save game is loaded or start-up finishes, then the standard or upgraded cap.
  int EnergyCap = 0;

  // The period in seconds as the quiz answers report it, for the whole app; 0 or less (-1 at
  // launch) means unset, and the tuning value is used.
  static void SetEnergyRefillDurationInSeconds(int durationInSecounds);
  static int EnergyRefillDurationInSeconds();
  // Replaces the running period's start with the server's; starts and stops nothing.
  void UpdateEnergyRefillStartTime(platform::DateTime energyRegenerationStartedUtc);

  // Regeneration starts when the energy is below the tuning's MaxEnergyAmount and it is not
  // running; once running it goes on up to the cap. It waits for the clock's server time.
  void StartEnergyRefill();
  void CheckStopEnergyRefill();
  bool IsEnergyRefillActive() const { return isEnergyRefillActive_; }

  // The shared energy currency is at 0; opens no dialog.
  bool IsEnergyEmpty() const;
  // The energy's RefillInSeconds as a duration.
  platform::TimeSpan GetTimeTillNextRefill() const;
  // The empty-energy offer dialog (isEnergyEmpty) or the draining-energy one, its second
  // description naming the offered 300 coins.
  static void OpenEnergyOfferFeedback(bool isEnergyEmpty);

  // PUT "user/energy" (129); the server decides whether the coins suffice. Nothing is sent while
  // a refill's request is out, nor after a refill whose answer was lost until the next
  // finished-offer answer has brought the server's coins and energy.
  void StartEnergyRestoreWithCoins();
  // A coin refill is out or its lost answer is not yet settled.
  bool IsEnergyRestoreWithCoinsHeld() const { return coinRefillOut_ || coinRefillUnsettled_; }
  // The coin refill's answer: with "added_energy" above 0 the coins take the server's figure
  // and the energy is queued as a reward banner that pays it when dismissed.
  void FinishEnergyRestoreWithCoins(const Server::BaseResponseDataStruct& responseData);
  // The offer-paid refills' answers (144 before the offer, 145 after it): status 1700 moves the
  // local energy to the server's figure and tells the player when energy was added.
  void FinishEnergyRestoreWithFyberOffer(const Server::BaseResponseDataStruct& responseData,
                                         CustomEnum::RequestType requestType);

  // The player started an app offer of the game-offers list: every kind but invites, the daily
  // reward and the two in-house walls refills energy when the app comes back.
  void HandleOnAppOfferStarted(Offerwall::OfferwallEntry offerwallType);
  // The player started an app offer that refills energy when the app comes back; stored at once.
  bool UsedEnergyRefillOffer() const;
  void SetUsedEnergyRefillOffer(bool used);

  // Fills the energy up to the cap.
  void SetMaxEnergy();
  void AddEnergy(int energyToAdd);
  // The energy goods: the cap upgrade (cap to the upgrade level, filled when it grew) and the
  // boost pack (its energy added beyond the cap).
  void GrantEnergyCapUpgrade();
  void GrantEnergyBoostPack();

  // The rewarded video of a daily task, behind the spinner; "no video" opens NoMoreVideos.
  void StartDailyTaskRewardedVideo(Offerwall::VideoAdSource source);
  bool IsWaitingForVideo() const { return videoWait_.IsWaiting(); }

  // {"EnergyRefillStartTimeUtc", "Energy", "EnergyCap"} under "EnergySave"; no flush.
  void SaveValues();
  // Takes the start time when it is 0 or more and the cap (the standard cap when absent); the
  // stored energy is not read.
  void LoadValues();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  void CheckEnergyRefill();
  void HandleOnTick();
  int Period();

  bool isEnergyRefillActive_ = false;
  // A start that waits for the clock's server time.
  bool startPending_ = false;
  // The loaded start time is taken by the first start after a load.
  bool resumeFromSavedStart_ = false;
  // The coin refill's request is out.
  bool coinRefillOut_ = false;
  // The coin refill's answer never came: the server may have taken the coins.
  bool coinRefillUnsettled_ = false;
  Offerwall::RewardedVideoWait videoWait_;
  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora::Scripts
