/*
 * Redraws the energy countdown on enabling and on each clock tick until disabled. The remaining
 * seconds are read from the shared energy currency each time; no count is kept here.
 */
#include "economy/SetEnergyRefillInTime.h"

#include "core/Helpers.h"
#include "core/TimeController.h"
#include "economy/CurrencyEnergy.h"
#include "engine/Text.h"
#include "platform/TimeSpan.h"

namespace com::ondrel::Velmora {

void SetEnergyRefillInTime::Awake() {
  if (!energyRefillText) energyRefillText = GetComponent<engine::Text>();
}

void SetEnergyRefillInTime::OnEnable() {
  tick_ = TimeController::OnTickAction.Subscribe([this] { Show(); });
  // Draws at once, so the text is not stale until the first tick.
  Show();
}

void SetEnergyRefillInTime::OnDisable() {
  tick_.Reset();
}

void SetEnergyRefillInTime::Show() {
  if (!energyRefillText) return;
  const int seconds = CurrencyEnergy::GetShared().RefillInSeconds;
  // Zero or fewer seconds clears the text.
  energyRefillText->text =
      seconds <= 0
          ? std::string()
          : "+1 in " + Scripts::Helpers::GetTimerString(platform::TimeSpan::FromSeconds(seconds), true);
}

}  // namespace com::ondrel::Velmora
