/*
 * Ties the button's click to the default offerwall while the component is enabled; the controller
 * is resolved at each tap, which is ignored without one.
 */
#include "offers/UIActionBannerFyber.h"

#include "engine/Button.h"
#include "offers/FyberController.h"

namespace com::ondrel::Velmora::UI {

void UIActionBannerFyber::Awake() {
  if (!button) button = GetComponent<engine::Button>();
}

void UIActionBannerFyber::OnEnable() {
  if (!button) return;
  tap_ = button->onClick.Subscribe([] {
    if (Quiz::FyberController::Instance) Quiz::FyberController::Instance->ShowDefaultOfferwall();
  });
}

void UIActionBannerFyber::OnDisable() {
  tap_.Reset();
}

}  // namespace com::ondrel::Velmora::UI
