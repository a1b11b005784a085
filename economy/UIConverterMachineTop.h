// The converter screen's robot picture with its helper robots for a card level, and the marker
// that shows an element only when the coins are enough to start the converter.
#pragma once

#include <vector>

#include "engine/Component.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace ScriptableObjects::Variables {
class IntVariable;
}

namespace com::ondrel::Velmora::UI {

class UIConverterMachineTop : public engine::Component {
 public:
  bool autoSetupUpgradeLevel = false;
  bool isLocked = false;
  engine::Image* mainRoboImage = nullptr;
  std::vector<engine::Image*> minionRoboImages;

  // "Image_RoboUpgrade0<level>_Icon" (with "_Chain" when locked) and minions 1 to level - 1.
  void SetConverterUpgradeLevel(int level);
  // The active card level's picture.
  void AutoSetupConverterUpgradeLevel();

 protected:
  void OnEnable() override;
};

class UIShowIfConverterIsReady : public engine::Component {
 public:
  ::ScriptableObjects::Variables::IntVariable* maxCoinFillbarAmount = nullptr;
  engine::GameObject* target = nullptr;

 protected:
  // Shown while the coins reach the coin-bar maximum at the moment it is enabled.
  void OnEnable() override;
};

}  // namespace com::ondrel::Velmora::UI
