/*
 * Refreshes the bank when it is enabled, and its lock panel again when the user's experience
 * changes. The lock depends on the experience, the shared coin balance and the converter's first
 * card, while the active card is filled from the converter's saved state. The tab widget works on
 * its own and switches buttons and panels together.
 */
#include "economy/UIBank.h"

#include "economy/Currency.h"
#include "economy/CurrencyConverterController.h"
#include "economy/UIDiamondCard.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "quiz/UserExperienceData.h"
#include "ui/UITabButton.h"

namespace com::ondrel::Velmora::UI {

using Tutorial::UserExperienceData;

void UIBank::OnEnable() {
  userExperienceChanged_ = UserExperienceData::OnUserExperienceChanged.Subscribe(
      [this](UserExperienceData::UserExperience) { CheckLockScreen(); });
  Init();
}

void UIBank::OnDisable() {
  userExperienceChanged_.Reset();
}

void UIBank::Init() {
  CheckLockScreen();
  UpdateActiveDiamondCard();
}

void UIBank::CheckLockScreen() {
  if (!lockScreen) return;
  // An experience assigned to the component takes precedence over the shared one.
  UserExperienceData& experience =
      currentUserExperience ? *currentUserExperience : UserExperienceData::GetShared();
  // Other users leave before the card lookup, so a missing card logs no warning for them.
  if (experience.Value() != UserExperienceData::UserExperience::FirstTimeUser) {
    lockScreen->SetActive(false);
    return;
  }
  auto* converter = Scripts::CurrencyConverterController::Instance;
  const DiamondCardData* card = converter ? converter->GetDiamondCardDataByLevel(0) : nullptr;
  if (!card) {
    // Without the first card's price there is nothing to unlock towards: the bank stays open.
    engine::Log::Warning("UIBank | No diamond card of level 0; the lock panel stays hidden");
    lockScreen->SetActive(false);
    return;
  }
  // Reaching the price exactly unlocks: with a requirement of 100, 99 coins lock the bank and 100
  // open it.
  lockScreen->SetActive(Currency::GetShared(CurrencyType::Coin).Amount() < card->CoinRequirement);
}

void UIBank::UpdateActiveDiamondCard() {
  auto* converter = Scripts::CurrencyConverterController::Instance;
  if (!activeDiamondCard || !converter) return;
  const ActiveDiamondCardState& state = converter->MyActiveDiamondCardState();
  activeDiamondCard->Init(state.Slot, state.Level(), state.State, true);
}

void UIBankTabs::SetTabActive(Tabs tab) {
  const struct {
    Tabs tab;
    UITabButton* button;
    engine::GameObject* panel;
  } tabs[] = {{Tabs::Bank, bankTab, panelBank},
              {Tabs::GiftVouchers, vouchersTab, panelVouchers},
              {Tabs::Upgrades, upgradesTab, panelUpgrades}};
  // One pass sets both the chosen tab and the others, so no earlier tab stays selected.
  for (const auto& t : tabs) {
    if (t.button) t.button->SetSelected(t.tab == tab);
    if (t.panel) t.panel->SetActive(t.tab == tab);
  }
}

}  // namespace com::ondrel::Velmora::UI
