/*
 * Translates a card level into a sprite name for the main image and active flags for the helper
 * images. OnEnable looks the level up only when autoSetupUpgradeLevel is set; otherwise a caller
 * has to pass it in. The second component compares coins with the maximum once per enabling and
 * does not follow later changes.
 */
#include "economy/UIConverterMachineTop.h"

#include <string>

#include "core/IntVariable.h"
#include "economy/Currency.h"
#include "economy/UpgradeController.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "ui/SpriteAtlasController.h"

namespace com::ondrel::Velmora::UI {

void UIConverterMachineTop::OnEnable() {
  if (autoSetupUpgradeLevel) AutoSetupConverterUpgradeLevel();
}

void UIConverterMachineTop::AutoSetupConverterUpgradeLevel() {
  SetConverterUpgradeLevel(Scripts::UpgradeController::GetHighestCardUpgradeLevel());
}

void UIConverterMachineTop::SetConverterUpgradeLevel(int level) {
  if (mainRoboImage) {
    // Level 3 on a locked machine gives "Image_RoboUpgrade03_Icon_Chain".
    const std::string name =
        "Image_RoboUpgrade0" + std::to_string(level) + "_Icon" + (isLocked ? "_Chain" : "");
    mainRoboImage->sprite = SpriteAtlasController::GetAtlasSprite(name);
  }
  for (size_t i = 0; i < minionRoboImages.size(); ++i) {
    engine::Image* minion = minionRoboImages[i];
    if (!minion) continue;
    const int index = static_cast<int>(i);
    if (index == 0) {
      // The first helper is hidden only without any upgrade; otherwise the scene decides.
      if (level == 0) minion->GetGameObject().SetActive(false);
      continue;
    }
    // At level 3 the helpers at index 1 and 2 are active and those from 3 on are switched off.
    minion->GetGameObject().SetActive(index < level);
  }
}

void UIShowIfConverterIsReady::OnEnable() {
  if (!target || !maxCoinFillbarAmount) return;
  target->SetActive(Currency::GetShared(CurrencyType::Coin).Amount() >=
                    maxCoinFillbarAmount->Value);
}

}  // namespace com::ondrel::Velmora::UI
