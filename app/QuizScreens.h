// The quiz screen's widget tree: countdown, question, four answer buttons, verdict overlay,
// result panel and the cancel button, with the screen's coordinator.
#pragma once

namespace engine {
class Scene;
}

namespace app {

// Fills the quiz screen of the main canvas; does nothing when the scene has no quiz screen.
void BuildQuizScreens(engine::Scene& scene);

}  // namespace app
