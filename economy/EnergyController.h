// Energy regeneration bookkeeping: when the current refill period started, how long one period
// lasts and the energy cap. Saved with the save game as "EnergySave"; the energy balance itself
// comes from the server and is written but never read back.
#pragma once

#include "engine/Component.h"
#include "platform/DateTime.h"
#include "platform/TimeSpan.h"

namespace com::ondrel::Velmora::Scripts {

class EnergyController : public engine::Component {
 public:
  static EnergyController* Instance;

  static constexpr const char* SaveKey = "EnergySave";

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

  // {"EnergyRefillStartTimeUtc", "Energy", "EnergyCap"} under "EnergySave"; no flush.
  void SaveValues();
  // Takes the start time when it is 0 or more and the cap (the standard cap when absent).
  void LoadValues();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace com::ondrel::Velmora::Scripts
