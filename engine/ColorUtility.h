// HTML colour texts: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" and the common colour names
// ("red", "white", ...); the reverse for writing colours.
#pragma once

#include <string>
#include <string_view>

#include "engine/Vector.h"

namespace engine {

class ColorUtility {
 public:
  // True and the colour when the text parses; false and `color` unchanged otherwise.
  static bool TryParseHtmlString(std::string_view text, Color& color);
  // "RRGGBB" and "RRGGBBAA", upper-case hexadecimal without '#'.
  static std::string ToHtmlStringRGB(Color color);
  static std::string ToHtmlStringRGBA(Color color);
};

}  // namespace engine
