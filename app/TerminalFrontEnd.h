// The text front end of `velmora play`: draws the visible screen and dialog in the terminal as
// their texts and numbered buttons, straight from the widget tree, and turns lines typed on
// standard input into taps ("3"), entries ("3 me@example.com") and the back key.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Component;
class Engine;
class Scene;
}  // namespace engine

namespace app {

// Handles one line typed by the player; returns false when the line was not a front-end command
// (pause, resume and quit are left to the caller).
bool HandleFrontEndLine(engine::Engine& engine, const std::string& line);
// Called once per frame while the front end runs; redraws when the visible widgets changed.
void DrawFrontEnd(engine::Engine& engine);

// The drawing of a scene and the widgets its numbers stand for (index 0 is number 1).
struct FrontEndView {
  std::string text;
  std::vector<engine::Component*> targets;
};
FrontEndView RenderScene(const engine::Scene& scene);

}  // namespace app
