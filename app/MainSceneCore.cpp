#include "app/Scenes.h"
#include "engine/Scene.h"

namespace app {

void BuildMainSceneCore(engine::Scene& scene) { scene.CreateGameObject("GameControllers"); }

}  // namespace app
