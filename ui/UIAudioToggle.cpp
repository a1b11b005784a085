/*
 * Sets the switch from the inverse of the player's mute flag on each enable.
 */
#include "ui/UIAudioToggle.h"

#include "core/GameState.h"
#include "ui/UIToggle.h"

namespace com::ondrel::Velmora::UI {

void UIAudioToggle::OnEnable() {
  if (uiToggle) uiToggle->SetToggleInitState(!GameState::IsSoundMutedByUser);
}

}  // namespace com::ondrel::Velmora::UI
