/*
 * Reads single fields out of a parsed JSON answer into typed variables that already hold their
 * defaults. The readers look a key up through Find, which treats null like a missing key, then
 * check or convert the value and write the variable only when that worked. A false result
 * therefore means the old value still stands, whether the key was absent or its value unusable;
 * only the second case is logged. Nothing is kept between calls.
 */
#include "server/ResponseFieldReader.h"

#include <cmath>
#include <limits>

#include "engine/Log.h"

namespace com::ondrel::Velmora::Scripts::Server {

using platform::Json;
using platform::JsonValue;

const JsonValue* ResponseFieldReader::Find(const JsonValue& obj, std::string_view key) {
  const JsonValue* value = Json::Find(obj, key);
  return value && !value->is_null() ? value : nullptr;
}

template <typename I>
bool ResponseFieldReader::ReadInteger(const JsonValue& obj, std::string_view key, I& field,
                                      std::string_view tag) {
  const JsonValue* value = Find(obj, key);
  if (!value) return false;
  if (Json::ToInteger(*value, field)) return true;
  LogUnexpected(tag, key, "a number", *value);
  return false;
}

bool ResponseFieldReader::ReadInt(const JsonValue& obj, std::string_view key, int& field,
                                  std::string_view tag) {
  return ReadInteger(obj, key, field, tag);
}

bool ResponseFieldReader::ReadInt64(const JsonValue& obj, std::string_view key, int64_t& field,
                                    std::string_view tag) {
  return ReadInteger(obj, key, field, tag);
}

bool ResponseFieldReader::ReadRoundedInt(const JsonValue& obj, std::string_view key, int& field,
                                         std::string_view tag) {
  const JsonValue* value = Find(obj, key);
  if (!value) return false;
  // Only a float needs rounding: 2.5 becomes 3 and -2.5 becomes -3. Whole numbers skip this branch
  // and go through Json::ToInteger below.
  if (value->is_number_float()) {
    const double rounded = std::round(value->get<double>());
    // NaN compares false with both limits, so without this test it would reach the cast to int,
    // which is undefined for it.
    if (std::isnan(rounded)) {
      LogUnexpected(tag, key, "a number", *value);
      return false;
    }
    using Limits = std::numeric_limits<int>;
    // Clamping comes before the cast because converting a double outside the range of int is
    // undefined behaviour; 3e9 ends as 2147483647.
    if (rounded <= static_cast<double>(Limits::min()))
      field = Limits::min();
    else if (rounded >= static_cast<double>(Limits::max()))
      field = Limits::max();
    else
      field = static_cast<int>(rounded);
    return true;
  }
  if (Json::ToInteger(*value, field)) return true;
  LogUnexpected(tag, key, "a number", *value);
  return false;
}

bool ResponseFieldReader::ToText(const JsonValue& value, std::string& out) {
  if (value.is_string()) {
    out = value.get<std::string>();
    return true;
  }
  if (value.is_number() || value.is_boolean()) {
    // Gives 12 as "12" and true as "true".
    out = Json::Dump(value);
    return true;
  }
  return false;
}

bool ResponseFieldReader::ReadText(const JsonValue& obj, std::string_view key, std::string& field,
                                   std::string_view tag) {
  const JsonValue* value = Find(obj, key);
  if (!value) return false;
  if (ToText(*value, field)) return true;
  LogUnexpected(tag, key, "a text", *value);
  return false;
}

bool ResponseFieldReader::ReadBool(const JsonValue& obj, std::string_view key, bool& field,
                                   std::string_view tag) {
  const JsonValue* value = Find(obj, key);
  if (!value) return false;
  // No conversion is tried: 1 or the text "true" leaves field as it was and is logged.
  if (value->is_boolean()) {
    field = value->get<bool>();
    return true;
  }
  LogUnexpected(tag, key, "a boolean", *value);
  return false;
}

void ResponseFieldReader::LogUnexpected(std::string_view tag, std::string_view key,
                                        std::string_view expected, const JsonValue& got) {
  std::string line;
  line.append(tag).append(" | Ignored \"").append(key).append("\": expected ").append(expected);
  line.append(", got ").append(got.type_name());
  engine::Log::Warning(line);
}

}  // namespace com::ondrel::Velmora::Scripts::Server
