/*
 * Wires three refill buttons to the energy and offerwall controllers while the component is
 * enabled. The tap handlers live in one subscription set, filled in OnEnable and emptied in
 * OnDisable, so enabling the screen again does not make a tap run its action twice. Buttons and
 * controllers that are null are skipped.
 */
#include "economy/UIEnergy.h"

#include <string>

#include "core/Balancing.h"
#include "economy/EnergyController.h"
#include "engine/Button.h"
#include "engine/Text.h"
#include "offers/FyberController.h"
#include "server/AnalyticsController.h"

namespace com::ondrel::Velmora::UI {

namespace {
void LogButtonClick(const char* value) {
  if (Scripts::AnalyticsController::Instance)
    Scripts::AnalyticsController::Instance->LogEvent("Energy", "ButtonClick", value);
}
}  // namespace

void UIEnergy::ActionRefillWithCoins() {
  if (Scripts::EnergyController::Instance)
    Scripts::EnergyController::Instance->StartEnergyRestoreWithCoins();
  // Logged outside the controller check, so the tap is recorded even when no restore could start.
  LogButtonClick("RestoreWithCoins");
}

void UIEnergy::ActionRefillWithOfferwall() {
  if (Quiz::FyberController::Instance) Quiz::FyberController::Instance->ShowEnergyOfferwall();
  LogButtonClick("RestoreWithOfferwall");
}

void UIEnergy::ActionRefillWithVideo() {
  if (Scripts::EnergyController::Instance)
    Scripts::EnergyController::Instance->StartDailyTaskRewardedVideo(
        Offerwall::VideoAdSource::EnergyDailyTask);
}

void UIEnergy::OnEnable() {
  if (energyRefillWithCoinsButtonText) {
    // Without a Balancing instance the label shows the default of a freshly built BalancingValues.
    // The price is read once per enable, so a later tuning change appears at the next enable.
    const int price = Balancing::Instance ? Balancing::Instance->CoinsCostsForEnergyRefill
                                          : BalancingValues{}.CoinsCostsForEnergyRefill;
    energyRefillWithCoinsButtonText->text = std::to_string(price);
  }
  if (refillWithCoinsButton)
    taps_ += refillWithCoinsButton->onClick.Subscribe([this] { ActionRefillWithCoins(); });
  if (refillWithOfferwallButton)
    taps_ += refillWithOfferwallButton->onClick.Subscribe([this] { ActionRefillWithOfferwall(); });
  if (refillWithVideoButton)
    taps_ += refillWithVideoButton->onClick.Subscribe([this] { ActionRefillWithVideo(); });
}

void UIEnergy::OnDisable() {
  taps_.Clear();
}

}  // namespace com::ondrel::Velmora::UI
