// The text front end of `velmora play`: draws the visible screen and dialog in the terminal and
// turns numbered taps typed on standard input into taps on the widgets.
#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace app {

// Handles one line typed by the player; returns false when the line was not a front-end command.
bool HandleFrontEndLine(engine::Engine& engine, const std::string& line);
// Called once per frame while the front end runs; redraws when the visible widgets changed.
void DrawFrontEnd(engine::Engine& engine);

}  // namespace app
