#include "core/UIGeneralTermsAndConditions.h"

#include "core/AppStartController.h"
#include "core/Balancing.h"
#include "engine/Application.h"
#include "engine/Button.h"
#include "ui/UIController.h"

namespace com::ondrel::Velmora {

void UIGeneralTermsAndConditions::OnEnable() {
  if (acceptButton) subscriptions_ += acceptButton->onClick.Subscribe([this] { ActionAccept(); });
  if (declineButton)
    subscriptions_ += declineButton->onClick.Subscribe([this] { ActionDecline(); });
}

void UIGeneralTermsAndConditions::OnDisable() {
  subscriptions_.Clear();
}

void UIGeneralTermsAndConditions::ActionAccept() {
  AppStartController::SetAgreedGeneralTermsAndConditionsVersion(
      Balancing::Instance ? Balancing::Instance->LatestGeneralTermsAndConditionsVersion
                          : BalancingValues().LatestGeneralTermsAndConditionsVersion);
  UI::UIController::OpenScreen(UI::UIController::GameScreen::HomeScreen,
                               UI::UIController::GameScreenTab::None);
}

void UIGeneralTermsAndConditions::ActionDecline() {
  engine::Application::Quit();
}

}  // namespace com::ondrel::Velmora
