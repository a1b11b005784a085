#include "core/UIPrivacyPolicy.h"

#include "core/AppStartController.h"
#include "core/Balancing.h"
#include "engine/Application.h"
#include "engine/Button.h"
#include "ui/UIController.h"

namespace com::ondrel::Velmora {

void UIPrivacyPolicy::OnEnable() {
  if (acceptButton) subscriptions_ += acceptButton->onClick.Subscribe([this] { ActionAccept(); });
  if (declineButton)
    subscriptions_ += declineButton->onClick.Subscribe([this] { ActionDecline(); });
}

void UIPrivacyPolicy::OnDisable() {
  subscriptions_.Clear();
}

void UIPrivacyPolicy::ActionAccept() {
  AppStartController::SetAgreedPrivacyPolicyVersion(
      Balancing::Instance ? Balancing::Instance->LatestPrivacyPolicyVersion
                          : BalancingValues().LatestPrivacyPolicyVersion);
  using Screen = UI::UIController::GameScreen;
  UI::UIController::OpenScreen(AppStartController::NeedToAgreeToGeneralTermsAndConditions()
                                   ? Screen::GeneralTermsAndConditions
                                   : Screen::HomeScreen,
                               UI::UIController::GameScreenTab::None);
}

void UIPrivacyPolicy::ActionDecline() {
  engine::Application::Quit();
}

}  // namespace com::ondrel::Velmora
