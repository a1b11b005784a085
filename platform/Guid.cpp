/*
 * Makes, parses, prints and hashes 16-byte ids, all kept in the order in which the text shows
 * them. Parsing and printing use the same dash places, so printed text parses back to an equal id.
 */
#include "platform/Guid.h"

#include <openssl/rand.h>

#include <random>

#include "engine/Log.h"

namespace platform {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // Also what a misplaced dash gets, which is how Parse rejects it.
  return -1;
}

}  // namespace

Guid Guid::NewGuid() {
  std::array<uint8_t, 16> bytes{};
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
    // The system's generator is out of order; an id still has to be made.
    engine::Log::Warning("Guid | Secure random source failed, using std::random_device");
    std::random_device device;
    // Only the low 8 bits of each random value are kept.
    for (auto& b : bytes) b = static_cast<uint8_t>(device());
  }
  // The upper half of the byte is replaced: 0xA7 becomes 0x47. With the two bits fixed in the next
  // line, 6 of the 128 bits are not random.
  bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
  bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  return Guid(bytes);
}

std::optional<Guid> Guid::Parse(std::string_view text) {
  if (text.size() == 38 && ((text.front() == '{' && text.back() == '}') ||
                            (text.front() == '(' && text.back() == ')'))) {
    // 38 is 36 plus the two brackets, which have to match; the dashed form is left.
    text = text.substr(1, 36);
  }
  const bool dashed = text.size() == 36;
  // With the length fixed at 36 or 32, the loop's reads stay inside the text: 16 pairs plus 4
  // dashes are 36 characters.
  if (!dashed && text.size() != 32) return std::nullopt;
  std::array<uint8_t, 16> bytes{};
  size_t pos = 0;
  for (size_t i = 0; i < 16; ++i) {
    if (dashed && (pos == 8 || pos == 13 || pos == 18 || pos == 23)) {
      if (text[pos] != '-') return std::nullopt;
      ++pos;
    }
    const int high = HexValue(text[pos]);
    const int low = HexValue(text[pos + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes[i] = static_cast<uint8_t>(high * 16 + low);
    pos += 2;
  }
  return Guid(bytes);
}

std::string Guid::ToString() const {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(36);
  for (size_t i = 0; i < 16; ++i) {
    // Dashes before bytes 4, 6, 8 and 10 land at text positions 8, 13, 18 and 23, the ones Parse
    // checks.
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    text += kDigits[bytes_[i] >> 4];
    text += kDigits[bytes_[i] & 0x0F];
  }
  return text;
}

int32_t Guid::HashCode() const {
  // The runtime keeps the first three groups as little-endian integers; its four 32-bit words
  // are therefore these.
  const auto& b = bytes_;
  const uint32_t a = uint32_t{b[0]} << 24 | uint32_t{b[1]} << 16 | uint32_t{b[2]} << 8 | b[3];
  // Two 16-bit groups share this word, the second in the upper half: bytes 01 02 03 04 give
  // 0x03040102.
  const uint32_t bc = (uint32_t{b[4]} << 8 | b[5]) | (uint32_t{b[6]} << 8 | b[7]) << 16;
  const uint32_t d =
      uint32_t{b[8]} | uint32_t{b[9]} << 8 | uint32_t{b[10]} << 16 | uint32_t{b[11]} << 24;
  const uint32_t e =
      uint32_t{b[12]} | uint32_t{b[13]} << 8 | uint32_t{b[14]} << 16 | uint32_t{b[15]} << 24;
  return static_cast<int32_t>(a ^ bc ^ d ^ e);
}

}  // namespace platform
