// The tasks and campaigns on the main scene's screens: the season banner on the home screen, the
// daily task list with the season tile and the influencer banner on quiz time (where the
// open-tasks reminder leads), and the season challenge's dialog view in the dialog layer.
#pragma once

namespace engine {
class Scene;
}

namespace app {

// The season controller, made before the views so it hears the monthly-task update first and
// the views re-render with the flag it has just set.
void BuildSeasonChallengeController(engine::Scene& scene);
// The views; the screens (BuildMainSceneUi) must be built before.
void BuildTaskScreens(engine::Scene& scene);

}  // namespace app
