// The economy's widgets on the screens of the main scene: the energy screen's content (amount,
// countdown, refill buttons, the energy offer), the home screen's daily-reward button and the
// bank's converter (lock panel, active card, slots, figures, collect and boost).
#pragma once

namespace engine {
class GameObject;
class Scene;
}

namespace app {

void BuildEnergyScreenContent(engine::GameObject& content);
void AddDailyRewardButton(engine::GameObject& parent);
void BuildConverterScreen(engine::Scene& scene);

}  // namespace app
