// Hostile nesting: the JSON reader takes 256 levels of objects and arrays and refuses deeper
// text as a parse error, whatever reads it.
#include <gtest/gtest.h>

#include <string>

#include "platform/Json.h"

namespace {

using platform::Json;
using platform::JsonValue;

std::string Nested(int depth, char open, char close) {
  return std::string(static_cast<size_t>(depth), open) + std::string(static_cast<size_t>(depth), close);
}

// {"a":{"a":...{}...}}, depth objects deep.
std::string NestedObjects(int depth) {
  std::string text;
  for (int i = 1; i < depth; ++i) text += "{\"a\":";
  text += "{}";
  text += std::string(static_cast<size_t>(depth - 1), '}');
  return text;
}

TEST(JsonDepthTest, NestingUpTo256ParsesAndDeeperIsAParseError) {
  struct Case {
    std::string text;
    bool parses;
  };
  const Case cases[] = {
      {Nested(256, '[', ']'), true},
      {Nested(257, '[', ']'), false},
      {NestedObjects(256), true},
      {NestedObjects(257), false},
      {"{\"a\":[" + Nested(254, '[', ']') + "]}", true},
      {"{\"a\":[" + Nested(255, '[', ']') + "]}", false},
      // Brackets inside texts, also after escaped quotes, do not count.
      {"{\"a\":\"" + std::string(1000, '[') + "\\\"" + std::string(1000, '{') + "\"}", true},
      {Nested(60000, '[', ']'), false},
      {std::string(60000, '['), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    bool ok = !c.parses;
    const JsonValue value = Json::Parse(c.text, &ok);
    EXPECT_EQ(ok, c.parses);
    EXPECT_EQ(Json::DepthWithinLimit(c.text), c.parses);
    JsonValue object;
    EXPECT_EQ(Json::TryParseObject(c.text, object), c.parses && c.text[0] == '{');
    if (!c.parses) {
      EXPECT_TRUE(value.is_null());
    }
  }
}

}  // namespace
