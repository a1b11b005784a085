// The app's scenes: the small boot scene and the main scene with every game component.
#pragma once

namespace engine {
class GameObject;
class Scene;
}

namespace app {

inline constexpr const char* kBootScene = "Scenes/BootScene";
inline constexpr const char* kMainScene = "Scenes/MainScene";

// Registers the builders of both scenes with the engine.
void RegisterScenes();

// The pieces of the main scene: the game's single-instance components, and the screens with
// their navigation bar and dialog layer.
void BuildBootScene(engine::Scene& scene);
void BuildMainSceneCore(engine::Scene& scene);
void BuildMainSceneUi(engine::Scene& scene);
// The audio service and its sources on `object`, and the click sound of every button.
void BuildAudio(engine::GameObject& object);
void AddButtonSounds(engine::Scene& scene);

}  // namespace app
