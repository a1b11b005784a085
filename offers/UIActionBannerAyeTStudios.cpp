/*
 * Holds a click subscription from enable to disable and looks the controller up at tap time, so a
 * tap made while there is no controller does nothing.
 */
#include "offers/UIActionBannerAyeTStudios.h"

#include "engine/Button.h"
#include "offers/AyeTStudiosController.h"

namespace com::ondrel::Velmora::UI {

void UIActionBannerAyeTStudios::Awake() {
  if (!button) button = GetComponent<engine::Button>();
}

void UIActionBannerAyeTStudios::OnEnable() {
  if (!button) return;
  tap_ = button->onClick.Subscribe([] {
    if (Scripts::AyeTStudiosController::Instance)
      Scripts::AyeTStudiosController::Instance->ShowOfferwall();
  });
}

void UIActionBannerAyeTStudios::OnDisable() {
  tap_.Reset();
}

}  // namespace com::ondrel::Velmora::UI
