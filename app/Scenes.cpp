/*
 * Gives the engine one builder per scene. The main scene's builder is a fixed sequence: the season
 * challenge controller, the screens, the core components, then the button sounds.
 */
#include "app/Scenes.h"

#include "app/CategoryScreens.h"
#include "app/EconomyScreens.h"
#include "app/HomeBanners.h"
#include "app/LegalScreens.h"
#include "app/PlayerScreens.h"
#include "app/QuizScreens.h"
#include "app/TaskScreens.h"
#include "app/TutorialScreens.h"

#include "engine/Engine.h"

namespace app {

void RegisterScenes() {
  engine::Engine::RegisterScene(kBootScene, BuildBootScene);
  engine::Engine::RegisterScene(kMainScene, [](engine::Scene& scene) {
    BuildSeasonChallengeController(scene);
    // Screens first, so the controllers find their widgets when they wake.
    BuildMainSceneUi(scene);
    BuildCategoryScreens(scene);
    BuildTutorialScreens(scene);
    BuildConverterScreen(scene);
    BuildQuizScreens(scene);
    BuildHomeBanners(scene);
    BuildLegalScreens(scene);
    BuildPlayerScreens(scene);
    BuildTaskScreens(scene);
    BuildMainSceneCore(scene);
    // Runs last, so that the buttons created by the builders above already exist when click sounds
    // are added.
    AddButtonSounds(scene);
  });
}

}  // namespace app
