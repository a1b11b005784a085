/*
 * Keeps the shared boost flag in step with three sources: the tutorial step and the opened screen
 * switch it on, the coin amount switches it off. The subscriptions last from OnEnable to
 * OnDisable, and Awake has to fill the pointers first because the handlers use them unchecked. The
 * flag is saved when the app pauses.
 */
#include "economy/CoinBoostController.h"

#include "core/BoolVariable.h"
#include "core/IntVariable.h"
#include "economy/Currency.h"
#include "quiz/TutorialController.h"
#include "quiz/UserExperienceController.h"
#include "ui/UIController.h"

namespace com::ondrel::Velmora::Scripts {

using ::ScriptableObjects::Variables::BoolVariable;
using ::ScriptableObjects::Variables::IntVariable;
using Tutorial::TutorialController;
using UI::UIController;

void CoinBoostController::Awake() {
  if (!isBoostModeActive) isBoostModeActive = &BoolVariable::GetShared(Tutorial::UserExperienceController::BoostModeName);
  if (!coins) coins = &Currency::GetShared(CurrencyType::Coin);
  if (!maxCoinFillbarAmount)
    maxCoinFillbarAmount = &IntVariable::GetShared(Tutorial::UserExperienceController::MaxCoinFillbarAmountName);
}

void CoinBoostController::OnEnable() {
  // The stored flag is loaded before the coin rule at the end of this method, so the rule has the
  // last word over the restored value.
  isBoostModeActive->Load(nullptr, false);
  subscriptions_ += Currency::OnAmountChanged.Subscribe([this](CurrencyType type, int value, int) {
    if (type == CurrencyType::Coin) ApplyCoinRule(value);
  });
  subscriptions_ += TutorialController::OnCurrentTutorialStepChanged.Subscribe([this](TutorialController::TutorialStep step) {
    // Steps compare by their enum order, so each step up to and including BackToHomeScreen
    // switches the boost on.
    if (step <= TutorialController::TutorialStep::BackToHomeScreen) isBoostModeActive->SetValue(true);
  });
  subscriptions_ += UIController::OnGameScreenChanged.Subscribe(
      [this](UIController::GameScreen screen, UIController::GameScreenTab, const UIController::Params&) {
        if (screen == UIController::GameScreen::IntroBoostBar) isBoostModeActive->SetValue(true);
      });
  // Coins that already reached the maximum raise no event here, so the rule runs once on the
  // current amount.
  ApplyCoinRule(coins->Amount());
}

void CoinBoostController::OnDisable() {
  subscriptions_.Clear();
}

void CoinBoostController::OnApplicationPause(bool paused) {
  if (paused) isBoostModeActive->Save();
}

void CoinBoostController::ApplyCoinRule(int coinAmount) {
  // With a maximum of 500, an amount of 500 switches the boost off; 499 leaves the flag as it is,
  // so falling below the maximum does not bring it back.
  if (coinAmount >= maxCoinFillbarAmount->Value) isBoostModeActive->SetValue(false);
}

}  // namespace com::ondrel::Velmora::Scripts
