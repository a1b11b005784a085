/*
 * Converts between colour texts and Color values, going through the byte channels of Color32 in
 * both directions. Parsing takes a leading '#' as the sign of hexadecimal and anything else as a
 * name.
 */
#include "engine/ColorUtility.h"

#include <cctype>
#include <cstdio>
#include <utility>

namespace engine {
namespace {

// Gives 0 to 15 for a digit in either case and -1 for other characters. The cast to unsigned char
// matters because tolower is undefined for negative char values.
int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Names here must be lower case: the lookup lowers the text it is given and then compares exactly.
constexpr std::pair<const char*, Color32> kNamed[] = {
    {"red", {255, 0, 0, 255}},        {"cyan", {0, 255, 255, 255}},    {"blue", {0, 0, 255, 255}},
    {"darkblue", {0, 0, 160, 255}},   {"lightblue", {173, 216, 230, 255}}, {"purple", {128, 0, 128, 255}},
    {"yellow", {255, 255, 0, 255}},   {"lime", {0, 255, 0, 255}},      {"fuchsia", {255, 0, 255, 255}},
    {"white", {255, 255, 255, 255}},  {"silver", {192, 192, 192, 255}}, {"grey", {128, 128, 128, 255}},
    {"gray", {128, 128, 128, 255}},   {"black", {0, 0, 0, 255}},       {"orange", {255, 165, 0, 255}},
    {"brown", {165, 42, 42, 255}},    {"maroon", {128, 0, 0, 255}},    {"green", {0, 128, 0, 255}},
    {"olive", {128, 128, 0, 255}},    {"navy", {0, 0, 128, 255}},      {"teal", {0, 128, 128, 255}},
    {"aqua", {0, 255, 255, 255}},     {"magenta", {255, 0, 255, 255}},
};

}  // namespace

bool ColorUtility::TryParseHtmlString(std::string_view text, Color& color) {
  if (text.empty()) return false;
  if (text[0] != '#') {
    std::string lower;
    for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& [name, c32] : kNamed) {
      if (lower == name) {
        color = c32.ToColor();
        return true;
      }
    }
    return false;
  }
  std::string_view hex = text.substr(1);
  // Checking all digits first means the decoding below never meets a -1.
  for (char c : hex) {
    if (Hex(c) < 0) return false;
  }
  // Alpha starts at 255, so the forms without it come out opaque.
  uint8_t v[4] = {255, 255, 255, 255};
  if (hex.size() == 3 || hex.size() == 4) {
    // One digit stands for the same digit twice: 'A' is 10 * 17 = 170, as "AA" would be.
    for (size_t i = 0; i < hex.size(); ++i) v[i] = static_cast<uint8_t>(Hex(hex[i]) * 17);
  } else if (hex.size() == 6 || hex.size() == 8) {
    for (size_t i = 0; i < hex.size() / 2; ++i) v[i] = static_cast<uint8_t>(Hex(hex[2 * i]) * 16 + Hex(hex[2 * i + 1]));
  } else {
    return false;
  }
  color = Color32{v[0], v[1], v[2], v[3]}.ToColor();
  return true;
}

std::string ColorUtility::ToHtmlStringRGB(Color color) {
  const Color32 c = Color32::FromColor(color);
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X", c.r, c.g, c.b);
  return buf;
}

std::string ColorUtility::ToHtmlStringRGBA(Color color) {
  const Color32 c = Color32::FromColor(color);
  char buf[10];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
  return buf;
}

}  // namespace engine
