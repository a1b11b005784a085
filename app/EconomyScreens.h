// The economy's widgets on the screens of the main scene: the energy screen's content (amount,
// countdown, refill buttons, the energy offer) and the home screen's daily-reward button.
#pragma once

namespace engine {
class GameObject;
}

namespace app {

void BuildEnergyScreenContent(engine::GameObject& content);
void AddDailyRewardButton(engine::GameObject& parent);

}  // namespace app
