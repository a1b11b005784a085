/*
 * Sends a tap on the coin bar to one of two screens by comparing the shared coin amount with the
 * shared maximum. Awake fills in pointers the scene left empty, and the tap is subscribed only
 * between OnEnable and OnDisable.
 */
#include "economy/CoinsOverMax.h"

#include "core/IntVariable.h"
#include "economy/Currency.h"
#include "engine/Button.h"
#include "quiz/UserExperienceController.h"
#include "ui/UIController.h"

using com::ondrel::Velmora::UI::UIController;

void CoinsOverMax::Awake() {
  using namespace com::ondrel::Velmora;
  if (!coins) coins = &Currency::GetShared(CurrencyType::Coin);
  if (!maxCoinFillbarAmount)
    maxCoinFillbarAmount =
        &::ScriptableObjects::Variables::IntVariable::GetShared(Tutorial::UserExperienceController::MaxCoinFillbarAmountName);
}

void CoinsOverMax::OnEnable() {
  if (button) tap_ = button->onClick.Subscribe([this] { DoActionIfMaxReachedOrNot(); });
}

void CoinsOverMax::OnDisable() {
  // The callback captures this, so it must not outlive the enabled phase.
  tap_.Reset();
}

void CoinsOverMax::DoActionIfMaxReachedOrNot() {
  if (UIController::CurrentGameScreen() == UIController::GameScreen::Quiz) return;
  // With a maximum of 500, 499 coins open the earn screen and exactly 500 open the bank.
  if (coins->Amount() < maxCoinFillbarAmount->Value) {
    UIController::OpenScreen(UIController::GameScreen::EarnCoins, UIController::GameScreenTab::None, {});
  } else {
    UIController::OpenScreen(UIController::GameScreen::Bank, UIController::GameScreenTab::Bank_Bank, {});
  }
}
