/*
 * Keeps a label in step with one shared currency: enabling subscribes to the change event and
 * draws the current amount, and disabling drops the subscription. Each matching change is drawn
 * first and then passed to the HandleOnAmountChanged hook, which the energy label uses to report
 * an empty balance.
 */
#include "economy/SetCurrencyLabel.h"

#include "core/Balancing.h"
#include "economy/EnergyController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "server/AnalyticsController.h"
#include "server/OneSignalController.h"

namespace com::ondrel::Velmora {

void SetCurrencyLabel::Awake() {
  if (!text) text = GetComponent<engine::Text>();
}

void SetCurrencyLabel::OnEnable() {
  // The event is shared by the currencies, so other types are filtered out here.
  subscriptions_ += Currency::OnAmountChanged.Subscribe([this](CurrencyType type, int value, int) {
    if (type != type_) return;
    Show(value);
    HandleOnAmountChanged(value);
  });
  // This first draw bypasses the hook, so enabling the label at 0 energy reports nothing.
  Show(Currency::GetShared(type_).Amount());
}

void SetCurrencyLabel::OnDisable() { subscriptions_.Clear(); }

void SetCurrencyLabel::Show(int amount) {
  if (text) text->text = Format(amount);
}

int SetCurrencyEnergy::EnergyCap() {
  // A cap of 0 counts as not yet known.
  if (Scripts::EnergyController::Instance && Scripts::EnergyController::Instance->EnergyCap > 0)
    return Scripts::EnergyController::Instance->EnergyCap;
  return Balancing::Instance ? Balancing::Instance->EnergyCapStandard
                             : BalancingValues{}.EnergyCapStandard;
}

void SetCurrencyEnergy::HandleOnAmountChanged(int value) {
  engine::Log::Debug("Energy - HandleOnAmountChanged - currencyType: Energy value " + std::to_string(value));
  if (value != 0) return;
  if (auto* push = Scripts::OneSignalController::Instance) push->SendTag("HasNoEnergy", "True");
  if (auto* analytics = Scripts::AnalyticsController::Instance) analytics->LogEvent("Energy", "State", "NoEnergy");
}

}  // namespace com::ondrel::Velmora
