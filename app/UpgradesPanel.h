// The bank's upgrades tab: the robo levels of the tuning's diamond cards with what a run of each
// yields and whether the player has it, and a plain line that no upgrade can be bought here.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class Text;
}

namespace app {

class UIRoboUpgradeList : public engine::Component {
 public:
  // One row per upgrade level, 1 to 3, and the line under them.
  std::vector<engine::Text*> levelTexts;
  engine::Text* shopText = nullptr;

  // The row of one upgrade level: its card's title and figures, or that the tuning has none.
  static std::string LevelLine(int level);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Fill();
  engine::Subscription upgradeChanged_;
};

}  // namespace app
