#include "app/Scenes.h"
#include "engine/Scene.h"

namespace app {

void BuildMainSceneUi(engine::Scene& scene) { scene.CreateGameObject("Canvas"); }

}  // namespace app
