// The category tiles of the main scene: the last-played row and the suggestions on the quiz
// time screen, and the genre rows on the categories screen.
#pragma once

namespace engine {
class Scene;
}

namespace app {

// Fills the two screens; a screen the scene does not have is left out.
void BuildCategoryScreens(engine::Scene& scene);

}  // namespace app
