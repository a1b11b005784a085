// Keeps secrets out of the log: the account password, the "auth-key" header value and the
// backend's "token", "custom_token" and "auth" values are written as "***" wherever a log line
// would otherwise show them.
#pragma once

#include <string>
#include <string_view>

#include "platform/Json.h"

namespace com::ondrel::Velmora::Scripts::Server {

class LogRedaction {
 public:
  static constexpr const char* Mask = "***";

  // True for the keys whose values never reach the log ("token", "custom_token", "auth",
  // "password", "auth-key"), compared exactly.
  static bool IsSecretKey(std::string_view key);
  // A copy of value in which every member under a secret key, at any depth, is Mask.
  static platform::JsonValue Redact(const platform::JsonValue& value);
  // Compact JSON text of Redact(value).
  static std::string DumpRedacted(const platform::JsonValue& value);
  // text with every occurrence of secret replaced by Mask; an empty secret changes nothing.
  static std::string MaskSecret(std::string text, std::string_view secret);
};

}  // namespace com::ondrel::Velmora::Scripts::Server
