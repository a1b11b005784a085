// Typed reads of one backend answer field for the answer parsers. A field keeps the value it
// holds when the key is missing or null; a value of the wrong type also keeps it and writes one
// log line naming the key (never the value, which may be secret). Nothing here throws.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Json.h"

namespace com::ondrel::Velmora::Scripts::Server {

class ResponseFieldReader {
 public:
  // The value under key when obj is an object holding it and it is not null; else nullptr.
  static const platform::JsonValue* Find(const platform::JsonValue& obj, std::string_view key);
  static bool Has(const platform::JsonValue& obj, std::string_view key) {
    return Find(obj, key) != nullptr;
  }

  // Whole numbers: the JSON number with its fraction dropped toward zero, held at the type's
  // limits. True when the field was written.
  static bool ReadInt(const platform::JsonValue& obj, std::string_view key, int& field,
                      std::string_view tag);
  static bool ReadInt64(const platform::JsonValue& obj, std::string_view key, int64_t& field,
                        std::string_view tag);
  // The JSON number taken to the nearest whole number (halves away from zero).
  static bool ReadRoundedInt(const platform::JsonValue& obj, std::string_view key, int& field,
                             std::string_view tag);
  // A text value as it is; a number or boolean as its JSON text.
  static bool ReadText(const platform::JsonValue& obj, std::string_view key, std::string& field,
                       std::string_view tag);
  static bool ReadBool(const platform::JsonValue& obj, std::string_view key, bool& field,
                       std::string_view tag);

  // The text form of a single value (as ReadText); false for objects, arrays and null.
  static bool ToText(const platform::JsonValue& value, std::string& out);
  // "<tag> | Ignored \"<key>\": expected <expected>, got <type>".
  static void LogUnexpected(std::string_view tag, std::string_view key, std::string_view expected,
                            const platform::JsonValue& got);

 private:
  template <typename I>
  static bool ReadInteger(const platform::JsonValue& obj, std::string_view key, I& field,
                          std::string_view tag);
};

}  // namespace com::ondrel::Velmora::Scripts::Server
