/*
 * Picks one of five callback lists by the requested tab and runs it in list order. Start only
 * launches a coroutine; the handler is connected after its wait, and disabling the component lets
 * the subscription go.
 */
#include "ui/UISetTabOfScreen.h"

namespace com::ondrel::Velmora::UI {

void UISetTabOfScreen::Start() { StartCoroutine(SubscribeAfterFixedStep()); }

engine::Routine UISetTabOfScreen::SubscribeAfterFixedStep() {
  co_await engine::WaitForFixedUpdate{};
  subscription_ = UIController::OnGameScreenChanged.Subscribe(
      [this](UIController::GameScreen screen, UIController::GameScreenTab tab, const UIController::Params&) {
        HandleOnGameScreenChanged(screen, tab);
      });
}

// Once let go it does not subscribe again when re-enabled.
void UISetTabOfScreen::OnDisable() { subscription_.Reset(); }

void UISetTabOfScreen::HandleOnGameScreenChanged(UIController::GameScreen screen, UIController::GameScreenTab tab) {
  if (screen != gameScreenType) return;
  const Actions* actions = nullptr;
  switch (tab) {
    case UIController::GameScreenTab::Profile_Friends: actions = &openFriendsInvite; break;
    case UIController::GameScreenTab::Profile_Profile: actions = &openProfile; break;
    case UIController::GameScreenTab::Bank_Bank: actions = &openBank; break;
    case UIController::GameScreenTab::Bank_Vouchers: actions = &openVouchers; break;
    case UIController::GameScreenTab::Bank_Upgrades: actions = &openUpgrades; break;
    // A tab without a list here, such as None, runs no callbacks, so the screen keeps the tab it
    // had.
    default: return;
  }
  for (const auto& action : *actions) {
    // Calling an empty std::function throws std::bad_function_call, so unset entries are passed
    // over.
    if (action) action();
  }
}

}  // namespace com::ondrel::Velmora::UI
