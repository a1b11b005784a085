// The text front end of `velmora play`: draws the visible screen and dialog in the terminal as
// their texts and numbered buttons, straight from the widget tree, and turns lines typed on
// standard input into taps ("3"), entries ("3 me@example.com") and the back key. On a terminal
// it draws a full-screen view; on a pipe (or with --plain) it prints a drawing when it changed.
#pragma once

#include <string>
#include <vector>

#include "app/FrontEndView.h"

namespace engine {
class Engine;
}  // namespace engine

namespace app {

// Full screen (ncurses) or lines; chosen once before the first drawing.
void StartFrontEnd(bool fullScreen);
void StopFrontEnd();
bool FrontEndIsFullScreen();
// Full screen: the lines the player finished typing since the last call.
std::vector<std::string> ReadFrontEndLines(bool& endOfInput);
// A line of the front end's own (an answer to a command, a notice).
void FrontEndSay(const std::string& text);

// Handles one line typed by the player; returns false when the line was not a front-end command
// (pause, resume and quit are left to the caller).
bool HandleFrontEndLine(engine::Engine& engine, const std::string& line);
// Called once per frame while the front end runs; redraws when what it shows changed.
void DrawFrontEnd(engine::Engine& engine);
// Whether a line can run now: a number waits for its button, `screen` for the game's screens
// (start-up); other lines run at once, and so does every line while the game is paused.
bool FrontEndLineIsReady(engine::Engine& engine, const std::string& line);

}  // namespace app
