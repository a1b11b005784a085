// Energy regeneration bookkeeping: when the current refill period started, how long one period
// lasts and the energy cap. Saved with the save game as "EnergySave"; the energy balance itself
// comes from the server and is written but never read back.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "platform/DateTime.h"
#include "platform/TimeSpan.h"
#include "server/RequestType.h"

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

  // Start of the current refill period on the app clock; unset until the server or the save sets
  // it.
  platform::DateTime EnergyRefillStartTimeUtc;
  // Length of one refill period in seconds as the server reported it; 0 while it set none.
  int EnergyRefillDurationInSeconds = 0;
  int EnergyCap = 5;
  // The energy balance as last known; the currency object of the economy owns the live amount.
  int CurrentEnergyAmount = 0;

  void SetEnergyRefillDurationInSeconds(int durationInSecounds) {
    EnergyRefillDurationInSeconds = durationInSecounds;
  }
  void UpdateEnergyRefillStartTime(platform::DateTime startUtc) {
    EnergyRefillStartTimeUtc = startUtc;
  }

  // The shared energy currency is at 0; opens no dialog.
  bool IsEnergyEmpty() const;
  // Whole seconds until the next energy point on the app clock; zero while no refill period is
  // known.
  platform::TimeSpan GetTimeTillNextRefill() const;
  // The empty-energy offer dialog (isEnergyEmpty) or the draining-energy one, its second
  // description naming the app-of-the-day reward (300 while there is none).
  static void OpenEnergyOfferFeedback(bool isEnergyEmpty);

  // The player started an app offer that refills energy when the app comes back; stored at once.
  bool UsedEnergyRefillOffer() const;
  void SetUsedEnergyRefillOffer(bool used);

  // The coin-paid refill's answer: with "added_energy" above 0 books the price off the coins and
  // queues the energy as a reward banner that pays when dismissed.
  void FinishEnergyRestoreWithCoins(const Server::BaseResponseDataStruct& responseData);
  // The offer-paid refills' answers (144 before the offer, 145 after it): status 1700 moves the
  // local energy to the server's figure and tells the player when energy was added.
  void FinishEnergyRestoreWithFyberOffer(const Server::BaseResponseDataStruct& responseData,
                                         CustomEnum::RequestType requestType);

  // {"EnergyRefillStartTimeUtc", "Energy", "EnergyCap"} under "EnergySave"; no flush.
  void SaveValues();
  // Takes the start time when it is 0 or more and the cap (the standard cap when absent).
  void LoadValues();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace com::ondrel::Velmora::Scripts
