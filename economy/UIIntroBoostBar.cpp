/*
 * Ties the confirm button to the tutorial quiz while the bar is enabled, and makes the button
 * tappable again on each enable.
 */
#include "economy/UIIntroBoostBar.h"

#include "engine/Button.h"
#include "quiz/TutorialController.h"
#include "server/AnalyticsController.h"

namespace com::ondrel::Velmora::UI {

void UIIntroBoostBar::OnEnable() {
  if (confirmButton) confirmClick_ = confirmButton->onClick.Subscribe([this] { AcceptConditions(); });
  Reset();
}

void UIIntroBoostBar::OnDisable() {
  confirmClick_.Reset();
  // Logged on each disable, whether or not the player confirmed, so the event marks the bar
  // closing and not the tap.
  if (Scripts::AnalyticsController::Instance)
    Scripts::AnalyticsController::Instance->LogTutorialEvent("Tutorial", "Step", "IntroBoostBar");
}

void UIIntroBoostBar::AcceptConditions() {
  if (Tutorial::TutorialController::Instance) Tutorial::TutorialController::Instance->StartTutorialQuiz();
}

void UIIntroBoostBar::Reset() {
  SetConfirmButtonAvailable(true);
}

void UIIntroBoostBar::SetConfirmButtonAvailable(bool isAvailable) {
  if (confirmButton) confirmButton->interactable = isAvailable;
}

}  // namespace com::ondrel::Velmora::UI
