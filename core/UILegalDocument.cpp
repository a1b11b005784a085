#include "core/UILegalDocument.h"

#include "engine/Application.h"
#include "engine/Button.h"

namespace com::ondrel::Velmora {

void UILegalDocument::OnEnable() {
  if (acceptButton) subscriptions_ += acceptButton->onClick.Subscribe([this] { ActionAccept(); });
  if (declineButton)
    subscriptions_ += declineButton->onClick.Subscribe([this] { ActionDecline(); });
}

void UILegalDocument::OnDisable() { subscriptions_.Clear(); }

void UILegalDocument::ActionDecline() { engine::Application::Quit(); }

}  // namespace com::ondrel::Velmora
