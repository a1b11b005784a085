#include "app/Scenes.h"
#include "engine/Scene.h"

namespace app {

void BuildBootScene(engine::Scene& scene) { scene.CreateGameObject("Boot"); }

}  // namespace app
