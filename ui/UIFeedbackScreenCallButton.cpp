/*
 * Ties the Button on its own object to the dialog controller while enabled; a tap without a
 * controller instance does nothing.
 */
#include "ui/UIFeedbackScreenCallButton.h"

#include "engine/Button.h"
#include "ui/UIFeedbackController.h"

namespace com::ondrel::Velmora::UI {

void UIFeedbackScreenCallButton::OnEnable() {
  button = GetComponent<engine::Button>();
  if (!button) return;
  // feedbackScreenType is read at the tap, so later changes count.
  tap_ = button->onClick.Subscribe([this] {
    if (UIFeedbackController::Instance) UIFeedbackController::Instance->OpenFeedbackScreen(feedbackScreenType);
  });
}

void UIFeedbackScreenCallButton::OnDisable() { tap_.Reset(); }

}  // namespace com::ondrel::Velmora::UI
