/*
 * Walks the text one sequence at a time: the lead byte gives the length and first bits,
 * continuation bytes add six bits each, and the finished code point is range-checked; empty text
 * is valid.
 */
#include "platform/Utf8.h"

#include <cstdint>

namespace platform {

bool IsValidUtf8(std::string_view s) {
  static constexpr uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};  // no overlong forms
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    size_t length = 1;
    uint32_t cp = c;
    if (c >= 0x80) {
      if ((c & 0xE0) == 0xC0) {
        length = 2;
        cp = c & 0x1F;
      } else if ((c & 0xF0) == 0xE0) {
        length = 3;
        cp = c & 0x0F;
      } else if ((c & 0xF8) == 0xF0) {
        length = 4;
        cp = c & 0x07;
      } else {
        return false;
      }
      if (i + length > s.size()) return false;
      for (size_t k = 1; k < length; ++k) {
        auto next = static_cast<unsigned char>(s[i + k]);
        if ((next & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (next & 0x3F);
      }
      // C0 80 decodes to 0, below the least value 0x80 for two bytes, so it is refused.
      if (cp < kLeast[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    }
    i += length;
  }
  return true;
}

}  // namespace platform
