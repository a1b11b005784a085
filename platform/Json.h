// Reading and writing the JSON texts the game trades with its backend, tuning file and saves.
// Outside text never throws: a text that is not an object reads as an empty object, and every
// typed read keeps its default when the key is missing, null or of another type.
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>

#include "platform/JsonObjectMap.h"

namespace platform {

// The one JSON tree type of the game; ordered, so written records keep their field order, and
// indexed, so a member is found without a scan.
using JsonValue = nlohmann::basic_json<JsonObjectMap>;

class Json {
 public:
  // The deepest nesting of objects and arrays a reader accepts; a deeper text does not parse,
  // so no reader of the tree can run out of stack on hostile input.
  static constexpr int MaxDepth = 256;
  // True when the text nests objects and arrays no deeper than MaxDepth. Exact for valid JSON,
  // which is all that matters: other text fails to parse anyway.
  static bool DepthWithinLimit(std::string_view text);
  // The one way outside text becomes a tree, for either tree type: a text that is not JSON or
  // nests too deep yields a discarded value.
  template <typename Tree>
  static Tree ParseLimited(std::string_view text) {
    if (!DepthWithinLimit(text)) return Tree(Tree::value_t::discarded);
    return Tree::parse(text.begin(), text.end(), nullptr, false);
  }

  // Any JSON value; a text that does not parse yields null and sets *ok to false.
  static JsonValue Parse(std::string_view text, bool* ok = nullptr);
  // A JSON object; invalid, empty or non-object text yields an empty object.
  static JsonValue ParseObject(std::string_view text);
  // As ParseObject, and tells whether the text was a JSON object (out is empty otherwise).
  static bool TryParseObject(std::string_view text, JsonValue& out);

  // True when obj is an object that has key (also when its value is null).
  static bool Has(const JsonValue& obj, std::string_view key);
  // The value under key, or nullptr when obj is no object or lacks the key.
  static const JsonValue* Find(const JsonValue& obj, std::string_view key);

  static std::string GetString(const JsonValue& obj, std::string_view key, std::string def = {});
  // Whole numbers as they are, floating numbers with the fraction dropped toward zero;
  // values outside the type's range stop at its limits.
  static int GetInt(const JsonValue& obj, std::string_view key, int def = 0);
  static std::int64_t GetInt64(const JsonValue& obj, std::string_view key, std::int64_t def = 0);
  static bool GetBool(const JsonValue& obj, std::string_view key, bool def = false);
  static double GetDouble(const JsonValue& obj, std::string_view key, double def = 0.0);
  static JsonValue GetObject(const JsonValue& obj, std::string_view key,
                             const JsonValue& def = JsonValue::object());
  static JsonValue GetArray(const JsonValue& obj, std::string_view key,
                            const JsonValue& def = JsonValue::array());

  // The number rule of GetInt applied to a value itself; a non-number yields def.
  static int ToIntTruncated(const JsonValue& value, int def = 0);
  static std::int64_t ToInt64Truncated(const JsonValue& value, std::int64_t def = 0);

  // The same rule for any integer type; false (out untouched) when value is no number.
  template <std::integral I>
  requires(!std::same_as<I, bool>) static bool ToInteger(const JsonValue& value, I& out);

  // Compact text; invalid UTF-8 in strings is replaced rather than thrown over.
  static std::string Dump(const JsonValue& value);
};

template <std::integral I>
requires(!std::same_as<I, bool>) bool Json::ToInteger(const JsonValue& value, I& out) {
  using Limits = std::numeric_limits<I>;
  if (value.is_number_unsigned()) {
    const auto u = value.get<std::uint64_t>();
    out = std::cmp_greater(u, Limits::max()) ? Limits::max() : static_cast<I>(u);
    return true;
  }
  if (value.is_number_integer()) {
    const auto s = value.get<std::int64_t>();
    if (std::cmp_less(s, Limits::min()))
      out = Limits::min();
    else if (std::cmp_greater(s, Limits::max()))
      out = Limits::max();
    else
      out = static_cast<I>(s);
    return true;
  }
  if (value.is_number_float()) {
    const double d = std::trunc(value.get<double>());
    if (std::isnan(d)) return false;
    // A limit not exact as a double rounds up to a power of two, so the casts below stay in range.
    if (d <= static_cast<double>(Limits::min()))
      out = Limits::min();
    else if (d >= static_cast<double>(Limits::max()))
      out = Limits::max();
    else
      out = static_cast<I>(d);
    return true;
  }
  return false;
}

}  // namespace platform
