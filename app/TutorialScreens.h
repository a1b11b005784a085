// The first run's own screens: the intro boost screen with its confirm button, and the
// choose-categories screen with its counter title, selection tiles and continue button.
#pragma once

namespace engine {
class Scene;
}

namespace app {

// Fills the two screens; a screen the scene does not have is left out.
void BuildTutorialScreens(engine::Scene& scene);

}  // namespace app
