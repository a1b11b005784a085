/*
 * Sets the sprite afresh from UpgradeController on each upgrade event, whichever upgrade it names,
 * because Draw asks for the current logo itself.
 */
#include "ui/UISetRoboImage.h"

#include "economy/UpgradeController.h"
#include "engine/Image.h"

namespace com::ondrel::Velmora::UI {

void UISetRoboImage::Awake() {
  if (!image) image = GetComponent<engine::Image>();
}

void UISetRoboImage::OnEnable() {
  upgradeChanged_ = Scripts::UpgradeController::OnRoboUpgradeStateChanged.Subscribe(
      [this](int, bool) { Draw(); });
  // Changes raised while the widget was disabled did not reach it.
  Draw();
}

void UISetRoboImage::OnDisable() {
  upgradeChanged_.Reset();
}

void UISetRoboImage::Draw() {
  if (image) image->sprite = Scripts::UpgradeController::GetCurrentRoboUpgradeLogoSprite();
}

}  // namespace com::ondrel::Velmora::UI
