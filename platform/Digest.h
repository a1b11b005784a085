// MD5 and SHA-1 digests of texts, written as lower-case hexadecimal, for the per-install
// password and request signatures.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class Digest {
 public:
  // 32 hex digits of the MD5 digest of the text's bytes.
  static std::string MD5(std::string_view text);
  // 40 hex digits of the SHA-1 digest of the text's bytes.
  static std::string SHA1(std::string_view text);
};

}  // namespace platform
