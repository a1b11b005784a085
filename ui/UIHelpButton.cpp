/*
 * Looks up its button once on waking and listens for taps only while enabled. The address is read
 * at each tap, so the current tuning value counts.
 */
#include "ui/UIHelpButton.h"

#include "core/Balancing.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "ui/SafeUrlOpener.h"

namespace com::ondrel::Velmora::UI {

void UIHelpButton::Awake() { button = GetComponent<engine::Button>(); }

void UIHelpButton::OnEnable() {
  if (!button) return;
  tap_ = button->onClick.Subscribe([] {
    if (Balancing::Instance) SafeUrlOpener::Open(Balancing::Instance->SupportUrl);
  });
}

void UIHelpButton::OnDisable() { tap_.Reset(); }

}  // namespace com::ondrel::Velmora::UI
