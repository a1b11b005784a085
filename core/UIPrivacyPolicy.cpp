/*
 * Handles the accept action of the consent screen: it records the accepted version first and then
 * picks the next screen from the consent that is still open.
 */
#include "core/UIPrivacyPolicy.h"

#include "core/AppStartController.h"
#include "core/Balancing.h"
#include "ui/UIController.h"

namespace com::ondrel::Velmora {

void UIPrivacyPolicy::ActionAccept() {
  // Without a loaded Balancing instance the version comes from a default-constructed
  // BalancingValues.
  AppStartController::SetAgreedPrivacyPolicyVersion(
      Balancing::Instance ? Balancing::Instance->LatestPrivacyPolicyVersion
                          : BalancingValues().LatestPrivacyPolicyVersion);
  using Screen = UI::UIController::GameScreen;
  UI::UIController::OpenScreen(AppStartController::NeedToAgreeToGeneralTermsAndConditions()
                                   ? Screen::GeneralTermsAndConditions
                                   : Screen::HomeScreen,
                               UI::UIController::GameScreenTab::None);
}

}  // namespace com::ondrel::Velmora
