// The player's own screens and panels: the settings rows and switches, the profile with its
// account, statistics, quizzers and favourite categories, the home screen's invite banner and
// the quiz screen's simulated opponent. Built into the main canvas's screens.
#pragma once

namespace engine {
class Scene;
}

namespace app {

void BuildPlayerScreens(engine::Scene& scene);

}  // namespace app
