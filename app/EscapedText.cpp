/*
 * One pass over the bytes copies line breaks, printable ASCII and other UTF-8 unchanged, replacing
 * control characters with hex escapes.
 */
#include "app/EscapedText.h"

#include <cstdio>

namespace app {

std::string EscapeControlCharacters(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  char buf[8];
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n' || (c >= 0x20 && c != 0x7f && c != 0xc2)) {
      out += static_cast<char>(c);
      continue;
    }
    if (c == 0xc2) {
      // U+0080..U+009F, the C1 controls, are C2 80..C2 9F in UTF-8.
      const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0u;
      if (next >= 0x80 && next <= 0x9f) {
        std::snprintf(buf, sizeof buf, "\\u%04x", next);
        out += buf;
        ++i;
      } else {
        out += static_cast<char>(c);
      }
      continue;
    }
    // Tab and carriage return also land here, as \x09 and \x0d.
    std::snprintf(buf, sizeof buf, "\\x%02x", c);
    out += buf;
  }
  return out;
}

}  // namespace app
