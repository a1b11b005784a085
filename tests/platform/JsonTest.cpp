/*
 * Checks parsing, typed reading with defaults, and dumping through the Json helper. Most reading
 * tests share the constant object from Sample() and look up one key at a time, expecting either
 * the converted value or the default passed in. Failures are expected to show in return values,
 * flags and defaults, not as exceptions.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "platform/Json.h"

namespace {

using platform::Json;
using platform::JsonValue;

// Out-of-range numbers must land exactly on these limits instead of wrapping around.
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();

// Valid JSON of another type, such as [1,2] or null, fails just like broken text. Callers get an
// empty object either way and may read from it at once.
TEST(JsonParseObject, TextsThatAreNoObjectReadAsEmptyObject) {
  const char* texts[] = {"",   "   ",      "not json", "{\"a\":",           "[1,2]",
                         "42", "\"text\"", "null",     "<html>error</html>"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    // Starts as an array so that an output left untouched on failure would be caught.
    JsonValue out = JsonValue::array();
    EXPECT_FALSE(Json::TryParseObject(text, out));
    EXPECT_TRUE(out.is_object());
    EXPECT_TRUE(out.empty());
    JsonValue parsed = Json::ParseObject(text);
    EXPECT_TRUE(parsed.is_object());
    EXPECT_TRUE(parsed.empty());
  }
}

// The keys are deliberately unsorted: a container that sorts them would dump a, m, z.
TEST(JsonParseObject, ObjectKeepsItsFieldsInTextOrder) {
  JsonValue out;
  ASSERT_TRUE(Json::TryParseObject(R"({"z":1,"a":{"b":[true]},"m":null})", out));
  EXPECT_EQ(Json::Dump(out), R"({"z":1,"a":{"b":[true]},"m":null})");
}

// The flag is written on success and on failure, so one variable can serve several calls; a failed
// parse returns null.
TEST(JsonParse, AnyValueAndFailureFlag) {
  bool ok = false;
  EXPECT_EQ(Json::Parse("[1,2]", &ok), JsonValue::parse("[1,2]"));
  EXPECT_TRUE(ok);
  EXPECT_TRUE(Json::Parse("{oops", &ok).is_null());
  EXPECT_FALSE(ok);
}

// One object holding every kind of value; each row reads one key with a default.
const JsonValue& Sample() {
  // Parsed once, on the first call, and kept for the whole run, so the returned reference stays
  // valid in all tests.
  static const JsonValue sample = Json::ParseObject(R"({
    "int": 7, "negative": -3, "float": -1.9, "half": 2.5, "huge": 2.5e10, "tiny": -2.5e10,
    "int64": 1700000000123, "int64max": 9223372036854775807, "uint64": 18446744073709551615,
    "bigfloat": 1e300, "text": "hello", "emptytext": "", "numtext": "12", "yes": true,
    "null": null, "object": {"k": 1}, "array": [1, 2]
  })");
  return sample;
}

struct IntCase {
  const char* key;
  int expected;
};

// The default of 99 occurs nowhere in the sample, so a 99 proves that the value was refused. Text
// is not converted, even when it holds digits ("numtext"), and true does not count as 1.
TEST(JsonGetInt, TruncatesTowardZeroSaturatesAndKeepsDefaultForOtherTypes) {
  const IntCase cases[] = {
      {"int", 7},         {"negative", -3},    {"float", -1},
      {"half", 2},        {"huge", kIntMax},   {"tiny", kIntMin},
      {"int64", kIntMax}, {"uint64", kIntMax}, {"bigfloat", kIntMax},
      {"missing", 99},    {"null", 99},        {"text", 99},
      {"numtext", 99},    {"yes", 99},         {"object", 99},
      {"array", 99},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(Json::GetInt(Sample(), c.key, 99), c.expected);
    // The direct conversion must agree with the lookup. Sample() is constant and indexing it
    // cannot add a missing key, hence the check first; a missing key is passed on as null.
    EXPECT_EQ(Json::ToIntTruncated(Sample().contains(c.key) ? Sample()[c.key] : JsonValue(), 99),
              c.expected);
  }
}

// "int64max" fails if the value passes through a double, which would round 9223372036854775807 up
// to 9223372036854775808. "uint64" is beyond the signed range and is clamped.
TEST(JsonGetInt64, KeepsLargeWholeNumbersExactly) {
  struct Case {
    const char* key;
    std::int64_t expected;
  } cases[] = {
      {"int64", 1700000000123},
      {"int64max", kInt64Max},
      {"uint64", kInt64Max},
      {"huge", 25000000000},
      {"tiny", -25000000000},
      {"float", -1},
      {"bigfloat", kInt64Max},
      {"null", -1},
      {"text", -1},
      {"missing", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(Json::GetInt64(Sample(), c.key, -1), c.expected);
  }
  // The sample holds nothing below the 64-bit range, so the lower limit is checked with a value of
  // its own.
  EXPECT_EQ(Json::ToInt64Truncated(JsonValue(-1e300)), kInt64Min);
}

TEST(JsonGetTyped, WrongTypeOrNullKeepsTheDefault) {
  const JsonValue& s = Sample();
  EXPECT_EQ(Json::GetString(s, "text", "d"), "hello");
  // An empty string is a value of the right type and must not be replaced by the default.
  EXPECT_EQ(Json::GetString(s, "emptytext", "d"), "");
  for (const char* key : {"null", "int", "yes", "object", "missing"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(Json::GetString(s, key, "d"), "d");
  }
  EXPECT_TRUE(Json::GetBool(s, "yes", false));
  for (const char* key : {"null", "int", "text", "object", "missing"}) {
    SCOPED_TRACE(key);
    EXPECT_FALSE(Json::GetBool(s, key, false));
  }

  EXPECT_DOUBLE_EQ(Json::GetDouble(s, "float", 0), -1.9);
  // Whole numbers are accepted where a double is asked for, the one mix of number types that needs
  // no rounding here.
  EXPECT_DOUBLE_EQ(Json::GetDouble(s, "int", 0), 7.0);
  EXPECT_DOUBLE_EQ(Json::GetDouble(s, "text", 0.5), 0.5);
  EXPECT_DOUBLE_EQ(Json::GetDouble(s, "null", 0.5), 0.5);

  EXPECT_EQ(Json::GetObject(s, "object"), JsonValue::parse(R"({"k":1})"));
  // Without a default of its own, a failed read yields an empty container of the requested type,
  // so the caller can loop over it without checking.
  EXPECT_EQ(Json::GetObject(s, "array"), JsonValue::object());
  EXPECT_EQ(Json::GetObject(s, "null"), JsonValue::object());
  EXPECT_EQ(Json::GetArray(s, "array"), JsonValue::parse("[1,2]"));
  EXPECT_EQ(Json::GetArray(s, "object"), JsonValue::array());
  EXPECT_EQ(Json::GetArray(s, "missing", JsonValue::parse("[0]")), JsonValue::parse("[0]"));
}

// Lookups in null, an array, a number or a string behave as if the key were missing.
TEST(JsonGetTyped, ReadsFromNonObjectsKeepDefaults) {
  for (const JsonValue& notObject :
       {JsonValue(), JsonValue::array({1}), JsonValue(3), JsonValue("x")}) {
    EXPECT_FALSE(Json::Has(notObject, "a"));
    EXPECT_EQ(Json::Find(notObject, "a"), nullptr);
    EXPECT_EQ(Json::GetInt(notObject, "a", 5), 5);
    EXPECT_EQ(Json::GetString(notObject, "a", "d"), "d");
  }
}

// Presence and usable value are separate questions: Has is true for "null", while the typed
// getters return their default for it.
TEST(JsonHas, TrueForPresentKeysEvenWhenNull) {
  EXPECT_TRUE(Json::Has(Sample(), "null"));
  EXPECT_TRUE(Json::Has(Sample(), "int"));
  EXPECT_FALSE(Json::Has(Sample(), "missing"));
}

TEST(JsonDump, CompactAndNeverThrowsOnBadUtf8) {
  JsonValue v = JsonValue::object();
  // The byte 0xFF never occurs in valid UTF-8. It must come out as the replacement character
  // U+FFFD, whose UTF-8 bytes are EF BF BD.
  v["a"] = std::string("ok\xff");
  v["b"] = JsonValue::array({1, 2.5, "x"});
  std::string text;
  EXPECT_NO_THROW(text = Json::Dump(v));
  EXPECT_EQ(text, "{\"a\":\"ok\xEF\xBF\xBD\",\"b\":[1,2.5,\"x\"]}");
  EXPECT_EQ(Json::Dump(JsonValue("data")), "\"data\"");
}

}  // namespace
