#include "core/UILegalDocument.h"

#include "engine/Application.h"
#include "engine/Button.h"
#include "platform/Device.h"

namespace com::ondrel::Velmora {

void UILegalDocument::OnEnable() {
  if (acceptButton) subscriptions_ += acceptButton->onClick.Subscribe([this] { ActionAccept(); });
  if (declineButton)
    subscriptions_ += declineButton->onClick.Subscribe([this] { ActionDecline(); });
}

void UILegalDocument::OnDisable() {
  subscriptions_.Clear();
}

// The game cannot run without the player's consent, so declining closes it; the player is told
// first, since the window would otherwise just vanish.
void UILegalDocument::ActionDecline() {
  platform::Device::TellOutside("(you declined, so the game closes; start it again to accept)");
  engine::Application::Quit();
}

}  // namespace com::ondrel::Velmora
