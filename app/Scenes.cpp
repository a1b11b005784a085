#include "app/Scenes.h"

#include "engine/Engine.h"

namespace app {

void RegisterScenes() {
  engine::Engine::RegisterScene(kBootScene, [](engine::Scene& scene) { scene.CreateGameObject("Boot"); });
  engine::Engine::RegisterScene(kMainScene, [](engine::Scene& scene) { scene.CreateGameObject("Main"); });
}

}  // namespace app
