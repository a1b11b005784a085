// JSON objects keep their members in the order added and find each one by key, below and above
// the size where the key index starts, through inserts, erases and copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/Json.h"

namespace {

using platform::Json;
using platform::JsonValue;

// Lists the keys in iteration order, which is the order the tests compare.
std::vector<std::string> KeysOf(const JsonValue& object) {
  std::vector<std::string> keys;
  for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
  return keys;
}

class JsonObjectSizeTest : public ::testing::TestWithParam<int> {};

TEST_P(JsonObjectSizeTest, MembersKeepInsertOrderAndAreFoundThroughInsertsErasesAndCopies) {
  const int n = GetParam();
  std::vector<std::string> order;
  for (int i = 0; i < n; ++i) order.push_back("k" + std::to_string(i));
  // Shuffled so that insertion order differs from sorted order at the larger sizes. The fixed seed
  // keeps a failure repeatable.
  std::shuffle(order.begin(), order.end(), std::mt19937(7));

  JsonValue object = JsonValue::object();
  for (size_t i = 0; i < order.size(); ++i) object[order[i]] = static_cast<int>(i);
  object[order.front()] = -1;  // an existing key keeps its place
  ASSERT_EQ(KeysOf(object), order);
  // Starts at 1 because the first member was overwritten with -1.
  for (size_t i = 1; i < order.size(); ++i) ASSERT_EQ(Json::GetInt(object, order[i]), static_cast<int>(i)) << order[i];
  EXPECT_EQ(Json::GetInt(object, order.front()), -1);
  EXPECT_FALSE(object.contains("absent"));
  EXPECT_FALSE(object.contains("k" + std::to_string(n)));

  // Every third member goes, then one comes back at the end.
  std::vector<std::string> kept;
  for (size_t i = 0; i < order.size(); ++i) {
    // Takes out indexes 1, 4, 7 and so on. With 9 members 3 go and 6 stay, so later members move
    // up and lookups must still find them.
    if (i % 3 == 1) {
      EXPECT_EQ(object.erase(order[i]), 1u);
    } else {
      kept.push_back(order[i]);
    }
  }
  EXPECT_EQ(object.erase("absent"), 0u);
  // With a single member there is no index 1 to bring back.
  if (n > 1) {
    object[order[1]] = "back";
    kept.push_back(order[1]);
  }
  ASSERT_EQ(KeysOf(object), kept);
  const JsonValue copy = object;
  for (const std::string& key : kept) {
    ASSERT_TRUE(copy.contains(key)) << key;
    ASSERT_EQ(copy.at(key), object.at(key)) << key;
  }
  for (size_t i = 0; i < order.size(); ++i) {
    // Index 1 was added again above, so it is the one erased key that must be present.
    if (i % 3 == 1 && i != 1) {
      EXPECT_FALSE(copy.contains(order[i])) << order[i];
    }
  }
  // Writing and reading back must preserve the members as well.
  EXPECT_EQ(Json::ParseObject(Json::Dump(copy)), copy);
}

INSTANTIATE_TEST_SUITE_P(Sizes, JsonObjectSizeTest, ::testing::Values(1, 3, 8, 9, 17, 100, 5000));

TEST(JsonObjectParse, RepeatedKeyKeepsItsFirstPlaceAndItsLastValue) {
  std::string text = "{";
  for (int i = 0; i < 20; ++i) text += "\"m" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  // Two keys come a second time after all 20 were added, one with a text and one with an object,
  // so the value's type changes too.
  text += "\"m3\":\"again\",\"m0\":{\"inner\":[1,{\"m3\":true}]}}";
  const JsonValue object = Json::ParseObject(text);
  // Repeats replace a value and add no member, so 22 entries in the text give 20.
  ASSERT_EQ(object.size(), 20u);
  EXPECT_EQ(KeysOf(object).front(), "m0");
  EXPECT_EQ(KeysOf(object)[3], "m3");
  EXPECT_EQ(Json::GetString(object, "m3"), "again");
  // The inner m3 belongs to another object and does not touch the outer one.
  EXPECT_EQ(object["m0"]["inner"][1]["m3"], true);
  EXPECT_EQ(Json::GetInt(object, "m19"), 19);
}

}  // namespace
