#include "app/TerminalFrontEnd.h"

namespace app {

bool HandleFrontEndLine(engine::Engine&, const std::string&) { return false; }
void DrawFrontEnd(engine::Engine&) {}

}  // namespace app
