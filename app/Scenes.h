// The app's scenes: the small boot scene and the main scene with every game component.
#pragma once

namespace app {

inline constexpr const char* kBootScene = "Scenes/BootScene";
inline constexpr const char* kMainScene = "Scenes/MainScene";

// Registers the builders of both scenes with the engine.
void RegisterScenes();

}  // namespace app
