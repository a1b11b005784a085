/*
 * Masks secrets in two ways: JSON values are copied recursively with the values under secret keys
 * replaced, and plain text is searched for a known secret.
 */
#include "server/LogRedaction.h"

#include <array>

namespace com::ondrel::Velmora::Scripts::Server {

// Case counts: "Token" is not matched.
bool LogRedaction::IsSecretKey(std::string_view key) {
  static constexpr std::array<std::string_view, 5> kSecretKeys = {"token", "custom_token", "auth",
                                                                  "password", "auth-key"};
  for (std::string_view secret : kSecretKeys) {
    if (key == secret) return true;
  }
  return false;
}

platform::JsonValue LogRedaction::Redact(const platform::JsonValue& value) {
  if (value.is_object()) {
    platform::JsonValue out = platform::JsonValue::object();
    for (auto it = value.begin(); it != value.end(); ++it) {
      // A secret key's whole value becomes the mask, even an object or array, so nothing beneath
      // it is visited.
      out[it.key()] = IsSecretKey(it.key()) ? platform::JsonValue(Mask) : Redact(*it);
    }
    return out;
  }
  if (value.is_array()) {
    platform::JsonValue out = platform::JsonValue::array();
    for (const auto& element : value) out.push_back(Redact(element));
    return out;
  }
  return value;
}

std::string LogRedaction::DumpRedacted(const platform::JsonValue& value) {
  return platform::Json::Dump(Redact(value));
}

std::string LogRedaction::MaskSecret(std::string text, std::string_view secret) {
  if (secret.empty()) return text;
  // The search resumes behind the inserted mask; a secret of "*" would otherwise be found in its
  // own mask forever.
  for (size_t at = text.find(secret); at != std::string::npos;
       at = text.find(secret, at + std::char_traits<char>::length(Mask))) {
    text.replace(at, secret.size(), Mask);
  }
  return text;
}

}  // namespace com::ondrel::Velmora::Scripts::Server
