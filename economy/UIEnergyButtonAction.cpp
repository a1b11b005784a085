/*
 * Subscribes its button while enabled and decides at tap time which offer opens, so the choice
 * follows the energy at that moment.
 */
#include "economy/UIEnergyButtonAction.h"

#include "economy/EnergyController.h"
#include "engine/Button.h"

namespace com::ondrel::Velmora::UI {

void UIEnergyButtonAction::Awake() {
  if (!button) button = GetComponent<engine::Button>();
}

void UIEnergyButtonAction::OnEnable() {
  if (!button) return;
  tap_ = button->onClick.Subscribe([] {
    auto* energy = Scripts::EnergyController::Instance;
    // With no controller the argument is false, as for a player with energy left.
    Scripts::EnergyController::OpenEnergyOfferFeedback(energy && energy->IsEnergyEmpty());
  });
}

void UIEnergyButtonAction::OnDisable() {
  tap_.Reset();
}

}  // namespace com::ondrel::Velmora::UI
