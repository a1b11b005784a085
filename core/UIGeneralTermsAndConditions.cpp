/*
 * Records consent to the terms and then leaves for the home screen. Without a tuning record, the
 * version built into a default BalancingValues is the one stored as accepted.
 */
#include "core/UIGeneralTermsAndConditions.h"

#include "core/AppStartController.h"
#include "core/Balancing.h"
#include "ui/UIController.h"

namespace com::ondrel::Velmora {

void UIGeneralTermsAndConditions::ActionAccept() {
  AppStartController::SetAgreedGeneralTermsAndConditionsVersion(
      Balancing::Instance ? Balancing::Instance->LatestGeneralTermsAndConditionsVersion
                          : BalancingValues().LatestGeneralTermsAndConditionsVersion);
  UI::UIController::OpenScreen(UI::UIController::GameScreen::HomeScreen,
                               UI::UIController::GameScreenTab::None);
}

}  // namespace com::ondrel::Velmora
