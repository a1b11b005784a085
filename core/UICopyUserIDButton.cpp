/*
 * Connects a button click to copying the user id, only while the component is enabled. The id is
 * read at the moment of the click, so an id that arrives after the screen opened is still picked
 * up.
 */
#include "core/UICopyUserIDButton.h"

#include <string>

#include "core/GameState.h"
#include "core/Helpers.h"
#include "engine/Button.h"

namespace com::ondrel::Velmora {

void UICopyUserIDButton::OnEnable() {
  if (!button) button = GetComponent<engine::Button>();
  if (button) click_ = button->onClick.Subscribe([this] { ActionCopyUserIdToClipboard(); });
}

void UICopyUserIDButton::OnDisable() {
  click_.Reset();
}

void UICopyUserIDButton::ActionCopyUserIdToClipboard() {
  // Without a game state the unregistered id is copied, so a click still puts a number on the
  // clipboard.
  const int userId =
      GameState::Instance ? GameState::Instance->UserIdFromServer : GameState::UnregisteredUserId;
  Scripts::Helpers::CopyStringToClipboard(std::to_string(userId));
}

}  // namespace com::ondrel::Velmora
