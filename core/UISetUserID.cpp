/*
 * Looks the label up on enabling and writes the id as decimal text, with the unregistered id
 * standing in without a GameState.
 */
#include "core/UISetUserID.h"

#include <string>

#include "core/GameState.h"
#include "engine/Text.h"

namespace com::ondrel::Velmora {

void UISetUserID::OnEnable() {
  if (!text) text = GetComponent<engine::Text>();
  if (!text) return;
  text->text = std::to_string(GameState::Instance ? GameState::Instance->UserIdFromServer
                                                  : GameState::UnregisteredUserId);
}

}  // namespace com::ondrel::Velmora
