// The front end's output shows texts from outside the game (partner offer titles, push ids)
// as they are, but never lets one of them move the cursor, clear the screen or ring the bell:
// control characters are written as escapes ("\x1b", "\u009b"). Line breaks stay, they are
// the text's own layout.
#pragma once

#include <string>
#include <string_view>

namespace app {

std::string EscapeControlCharacters(std::string_view text);

}  // namespace app
