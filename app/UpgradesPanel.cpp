/*
 * Fills the bank's upgrades tab with one line of text per robo level. Each line joins the level's
 * diamond card from the balancing data with the ownership state held by UpgradeController. The
 * rows are written when the panel is enabled and again at each upgrade change until it is
 * disabled.
 */
#include "app/UpgradesPanel.h"

#include "core/Balancing.h"
#include "core/Helpers.h"
#include "economy/UpgradeController.h"
#include "engine/Text.h"

namespace app {
namespace {

using com::ondrel::Velmora::Balancing;
using com::ondrel::Velmora::Scripts::Helpers;
using com::ondrel::Velmora::Scripts::UpgradeController;

bool Owned(int level) {
  switch (level) {
    case 1:
      return UpgradeController::HasRoboUpgradeLevel1();
    case 2:
      return UpgradeController::HasRoboUpgradeLevel2();
    case 3:
      return UpgradeController::HasRoboUpgradeLevel3();
    default:
      return false;
  }
}

// Zero takes the plural: 0 gives "0 coins", 1 gives "1 coin".
std::string Counted(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

// The first card with the level wins. A card with 5 diamonds, 1 coin and 30 minutes reads
// "<title>: 5 diamonds for 1 coin in 30 minutes (not yours)".
std::string UIRoboUpgradeList::LevelLine(int level) {
  const com::ondrel::Velmora::DiamondCardData* card = nullptr;
  if (Balancing::Instance) {
    for (const auto& row : Balancing::Instance->DiamondCardData) {
      if (row.Level == level) {
        card = &row;
        break;
      }
    }
  }
  if (!card) return "Level " + std::to_string(level) + ": not in the game settings";
  return Helpers::GetLocalizedString(card->TitleKey) + ": " +
         Counted(card->DiamondOutcome, "diamond", "diamonds") + " for " +
         Counted(card->CoinRequirement, "coin", "coins") + " in " +
         Counted(card->DurationInMinutes, "minute", "minutes") +
         (Owned(level) ? " (yours)" : " (not yours)");
}

void UIRoboUpgradeList::OnEnable() {
  upgradeChanged_ =
      UpgradeController::OnRoboUpgradeStateChanged.Subscribe([this](int, bool) { Fill(); });
  Fill();
}

void UIRoboUpgradeList::OnDisable() {
  // Assigning an empty subscription ends the old one; changes missed while disabled are caught up
  // by the Fill in OnEnable.
  upgradeChanged_ = {};
}

void UIRoboUpgradeList::Fill() {
  for (size_t i = 0; i < levelTexts.size(); ++i)
    if (levelTexts[i]) levelTexts[i]->text = LevelLine(static_cast<int>(i) + 1);
  // Nothing in the game sells a robo upgrade, so the tab says so rather than stay empty.
  if (shopText) shopText->text = "No shop in this build: upgrades cannot be bought here.";
}

}  // namespace app
