// The robo upgrade levels the player owns: three independent flags in the preference store,
// read on every get and written at once by every set. The highest owned level picks the active
// diamond card of the converter, its screen, the payout card and the coin-bar maximum.
#pragma once

#include <string>

#include "engine/Event.h"
#include "engine/Sprite.h"

namespace com::ondrel::Velmora::Scripts {

class UpgradeController {
 public:
  static constexpr const char* Level1Key = "HasRoboUpgradeLevel1";
  static constexpr const char* Level2Key = "HasRoboUpgradeLevel2";
  static constexpr const char* Level3Key = "HasRoboUpgradeLevel3";

  // Raised by every set of a flag, with its level and the new value, also for an unchanged one.
  static engine::Event<int, bool> OnRoboUpgradeStateChanged;

  static bool HasRoboUpgradeLevel1();
  static void SetHasRoboUpgradeLevel1(bool value);
  static bool HasRoboUpgradeLevel2();
  static void SetHasRoboUpgradeLevel2(bool value);
  static bool HasRoboUpgradeLevel3();
  static void SetHasRoboUpgradeLevel3(bool value);

  // 3, 2 or 1 for the highest owned flag whatever the lower ones hold, else 0.
  static int GetHighestCardUpgradeLevel();
  // The highest level is owned (level 3).
  static bool HasHighestRoboUpgrade();

  // The card logo of a level ("Image_Card_01" to "Image_Card_04" for 0 to 3, none otherwise).
  static std::string GetRoboUpgradeLogoSpriteName(int level);
  static engine::SpritePtr GetRoboUpgradeLogoSprite(int level);
  static std::string GetCurrentRoboUpgradeLogoSpriteName();
  static engine::SpritePtr GetCurrentRoboUpgradeLogoSprite();

  // Clears levels 1, 2 and 3 in this order, raising the event for each.
  static void RemoveAllRoboUpgrades();
};

}  // namespace com::ondrel::Velmora::Scripts
