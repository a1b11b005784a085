// GUIDs: random version-4 ids for installations and generator seeds, written in the standard
// lower-case 36-character form "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx".
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Guid {
 public:
  constexpr Guid() = default;  // the empty GUID, all zeros
  explicit constexpr Guid(const std::array<uint8_t, 16>& bytes) : bytes_(bytes) {}

  // 122 random bits from a cryptographically secure source.
  static Guid NewGuid();
  static constexpr Guid Empty() { return Guid(); }
  // Accepts the 36-character form, 32 digits without dashes, and either wrapped in {} or ();
  // digits of either case. nullopt for anything else.
  static std::optional<Guid> Parse(std::string_view text);

  std::string ToString() const;
  // The runtime's hash code of the same GUID (XOR of its four 32-bit words).
  int32_t HashCode() const;
  bool IsEmpty() const { return *this == Guid(); }
  // Bytes in the order the text shows them.
  const std::array<uint8_t, 16>& Bytes() const { return bytes_; }

  bool operator==(const Guid&) const = default;

 private:
  std::array<uint8_t, 16> bytes_{};
};

}  // namespace platform
