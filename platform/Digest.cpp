/*
 * Turns the raw digest bytes from OpenSSL into text in one shared helper, to which each public
 * method hands its algorithm.
 */
#include "platform/Digest.h"

#include <openssl/evp.h>

#include "engine/Log.h"

namespace platform {
namespace {

std::string HexDigest(std::string_view text, const EVP_MD* type, const char* name) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // Failure gives an empty string, which no real digest can be.
  if (type == nullptr ||
      EVP_Digest(text.data(), text.size(), digest, &length, type, nullptr) != 1) {
    engine::Log::Error(std::string("Digest | ") + name + " is not available");
    return {};
  }
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    // The high four bits come first, so byte 0xA7 becomes "a7".
    hex += kDigits[digest[i] >> 4];
    hex += kDigits[digest[i] & 0x0F];
  }
  return hex;
}

}  // namespace

std::string Digest::MD5(std::string_view text) {
  return HexDigest(text, EVP_md5(), "MD5");
}

std::string Digest::SHA1(std::string_view text) {
  return HexDigest(text, EVP_sha1(), "SHA-1");
}

}  // namespace platform
