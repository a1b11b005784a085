/*
 * Ties a tap on the button of its own object to UIController::OpenScreen, with empty parameters,
 * for as long as it is enabled.
 */
#include "ui/UIScreenButtonAction.h"

#include "engine/Button.h"

namespace com::ondrel::Velmora::UI {

void UIScreenButtonAction::OpenScreenAction() { UIController::OpenScreen(targetScreen, targetTab, {}); }

void UIScreenButtonAction::OnEnable() {
  button = GetComponent<engine::Button>();
  if (button) tap_ = button->onClick.Subscribe([this] { OpenScreenAction(); });
}

void UIScreenButtonAction::OnDisable() { tap_.Reset(); }

}  // namespace com::ondrel::Velmora::UI
