/*
 * Fills the boot scene with one object that carries PreLoad.
 */
#include "app/Scenes.h"
#include "core/PreLoad.h"
#include "engine/Scene.h"

namespace app {

void BuildBootScene(engine::Scene& scene) {
  scene.CreateGameObject("Boot").AddComponent<PreLoad>();
}

}  // namespace app
