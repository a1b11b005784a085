/*
 * Runs the combined consent step: showing the screen wires the button and reports "Opened", and a
 * click stores both versions, reports "AcceptedAll" and moves on to the next screen. The click
 * subscription lasts only while the component is enabled.
 */
#include "core/UILegal.h"

#include "core/AppStartController.h"
#include "core/Balancing.h"
#include "engine/Button.h"
#include "server/AnalyticsController.h"
#include "ui/UIController.h"

namespace com::ondrel::Velmora {

void UILegal::OnEnable() {
  if (confirmButton)
    confirmClick_ = confirmButton->onClick.Subscribe([this] { AcceptConditions(); });
  // Each showing starts with a usable button, even if it was switched off during an earlier one.
  SetConfirmButtonAvailable(true);
  ReportStep("Opened");
}

void UILegal::OnDisable() {
  confirmClick_.Reset();
}

void UILegal::AcceptConditions() {
  // A named local, so that the reference below stays valid to the end of the function when no
  // tuning record exists.
  const BalancingValues defaults;
  const BalancingValues& latest = Balancing::Instance ? *Balancing::Instance : defaults;
  AppStartController::SetAgreedPrivacyPolicyVersion(latest.LatestPrivacyPolicyVersion);
  AppStartController::SetAgreedGeneralTermsAndConditionsVersion(
      latest.LatestGeneralTermsAndConditionsVersion);
  // Reported on the acceptance itself: the screen is also hidden without one (app teardown).
  ReportStep("AcceptedAll");
  UI::UIController::OpenScreen(UI::UIController::GameScreen::IntroBoostBar,
                               UI::UIController::GameScreenTab::None);
}

void UILegal::SetConfirmButtonAvailable(bool isAvailable) {
  if (confirmButton) confirmButton->interactable = isAvailable;
}

void UILegal::Reset() {
  SetConfirmButtonAvailable(true);
}

void UILegal::ReportStep(const char* step) {
  // Analytics is optional: without a controller the step goes unreported and consent proceeds as
  // usual.
  if (Scripts::AnalyticsController::Instance)
    Scripts::AnalyticsController::Instance->LogTutorialEvent("LegalScreen", "Step", step);
}

}  // namespace com::ondrel::Velmora
