/*
 * Lays JSON text over default-built sample records and compares the fields and the list of dropped
 * values, then checks the opposite way, from record to text and back. The records sit in a
 * namespace of their own, and VELMORA_JSON_RECORD ties their members to keys. Expected results
 * lean on the member initializers and on the declared order, so changing either changes what
 * several tests must expect. The tests share no records; the engine log is the one shared state,
 * and the test that counts its entries clears it before and after.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "platform/JsonRecord.h"

namespace records {

// Read both by name and by number ("Diamonds" or 2 for Energy), but written as the number alone,
// so Diamonds comes out as 3.
enum class Kind { None = 0, Coins = 1, Energy = 2, Diamonds = 3 };

// Matches exact spelling and leaves out untouched on failure, so a field given "Stars" keeps its
// default and is reported. "None" is not listed and can be read only as the number 0. The function
// stays in Kind's namespace, where argument-dependent lookup can find it.
bool ParseJsonEnumName(std::string_view name, Kind& out) {
  if (name == "Coins")
    out = Kind::Coins;
  else if (name == "Energy")
    out = Kind::Energy;
  else if (name == "Diamonds")
    out = Kind::Diamonds;
  else
    return false;
  return true;
}

// The gap between the values tells an enumerator's value from its position: the number 5 must read
// as B.
enum class Plain { A = 0, B = 5 };  // no names: numbers only

// The defaults differ from each other and x is not zero, so a nested object that gives only y
// shows whether x was kept or cleared.
struct Pair {
  float x = 1;
  float y = 0;
  bool operator==(const Pair&) const = default;
};
VELMORA_JSON_RECORD(Pair, x, y)

struct Card {
  // A recognizable default: a list element read without a name shows up as "card", not as an empty
  // string.
  std::string Name = "card";
  int Level = 1;
  Kind RewardKind = Kind::Coins;
  bool operator==(const Card&) const = default;
};
VELMORA_JSON_RECORD(Card, Name, Level, RewardKind)

// A tuning-like record: keys are the member names except two that cannot or do not match.
struct Tuning {
  bool ForceUpdate = false;
  int QuestionsPerQuiz = 10;
  // Too large for 32 bits, so a read or write through a plain int would change it.
  std::int64_t HappyHoursStart = 1600000000000;
  double Factor = 1.5;
  std::string TimeServerUrl = "http://time";
  Pair ValidateOffers{1, 0};
  std::vector<int> RewardedVideoAfterQuizQuestion;
  // Starts with one entry so that a test can tell a replaced list from an appended one.
  std::vector<std::string> SupportedLanguages{"en"};
  std::vector<Card> DiamondCardData;
  // The default entry must vanish once a text gives its own Limits, even if that text never
  // mentions "daily".
  std::map<std::string, int> Limits{{"daily", 3}};
  // Empty until a text gives an object for it; an empty one is written as null.
  std::optional<Card> HorizontalArea;
  Plain Mode = Plain::A;
  std::string klass = "standard";        // key "class", a C++ keyword
  bool IsSeasonChallengeEnabled = true;  // stored under the misspelled key of the file
  platform::JsonValue Extra;
  // Comparing the whole record lets a test prove that no field other than the expected ones has
  // moved.
  bool operator==(const Tuning&) const = default;
};
// A bare name is its own key; a parenthesised pair gives the member first and its key text second.
// The order here is the order of the written keys and also of the reports about dropped values,
// whatever order the input text uses.
VELMORA_JSON_RECORD(Tuning, ForceUpdate, QuestionsPerQuiz, HappyHoursStart, Factor, TimeServerUrl,
                    ValidateOffers, RewardedVideoAfterQuizQuestion, SupportedLanguages,
                    DiamondCardData, Limits, HorizontalArea, Mode, (klass, "class"),
                    (IsSeasonChallengeEnabled, "IsSeasonChallangeEnabled"), Extra)

}  // namespace records

namespace {

using platform::FromJson;
using platform::FromJsonText;
using platform::Json;
using platform::JsonValue;
using platform::ToJson;
using records::Card;
using records::Kind;
using records::Tuning;

TEST(JsonRecordRead, MissingFieldsKeepBuiltInDefaults) {
  Tuning t;
  auto result = FromJsonText(R"({"QuestionsPerQuiz": 12})", t);
  EXPECT_TRUE(result.Ok()) << result.Summary();
  Tuning expected;
  expected.QuestionsPerQuiz = 12;
  EXPECT_EQ(t, expected);
}

// A null counts as "not given" for a plain field and for a nested record alike, so it is not
// treated as a wrong type.
TEST(JsonRecordRead, NullAndUnknownKeysChangeNothingAndAreNotReported) {
  Tuning t;
  auto result = FromJsonText(R"({"TimeServerUrl": null, "ValidateOffers": null, "NoSuchField": 4,
                                 "dontUpdateBalancing": true})",
                             t);
  EXPECT_TRUE(result.Ok()) << result.Summary();
  EXPECT_EQ(t, Tuning{});
}

// Nothing is converted between JSON types: 1 is no bool, "12" no integer and true no number. "B"
// fails for Mode because Plain has no name parser.
TEST(JsonRecordRead, WrongTypesKeepDefaultsAndAreReportedByPath) {
  Tuning t;
  auto result = FromJsonText(R"({
      "ForceUpdate": 1, "QuestionsPerQuiz": "12", "TimeServerUrl": 5, "ValidateOffers": [1, 0],
      "SupportedLanguages": "de", "Limits": [], "Mode": "B", "Factor": true, "HappyHoursStart": 42})",
                             t);
  Tuning expected;
  // The one good value among the bad ones shows that reading goes on after a failure.
  expected.HappyHoursStart = 42;
  EXPECT_EQ(t, expected);
  // Factor comes third here although it is near the end of the text, because fields are visited in
  // declared order.
  EXPECT_EQ(result.Dropped, (std::vector<std::string>{
                                "ForceUpdate: expected bool, got number",
                                "QuestionsPerQuiz: expected integer, got string",
                                "Factor: expected number, got boolean",
                                "TimeServerUrl: expected string, got number",
                                "ValidateOffers: expected object, got array",
                                "SupportedLanguages: expected array, got string",
                                "Limits: expected object, got array",
                                "Mode: expected enum, got string",
                            }));
}

// Fractions are cut toward zero, so -1.9 becomes -1 and -7.99 becomes -7. A number outside the
// field's range is clamped: 2.5e10 fits the 64-bit field but ends as 2147483647 in the list of
// int. Neither counts as a dropped value, so the result is still Ok.
TEST(JsonRecordRead, NumbersFollowTheWholeNumberRule) {
  Tuning t;
  ASSERT_TRUE(FromJsonText(R"({"QuestionsPerQuiz": -1.9, "HappyHoursStart": 2.5e10, "Factor": 3,
                              "Mode": 5, "RewardedVideoAfterQuizQuestion": [2.5e10, -7.99, 3]})",
                           t)
                  .Ok());
  EXPECT_EQ(t.QuestionsPerQuiz, -1);
  EXPECT_EQ(t.HappyHoursStart, 25000000000);
  EXPECT_DOUBLE_EQ(t.Factor, 3.0);
  EXPECT_EQ(t.Mode, records::Plain::B);
  EXPECT_EQ(t.RewardedVideoAfterQuizQuestion, (std::vector<int>{2147483647, -7, 3}));
}

TEST(JsonRecordRead, NestedRecordKeepsDefaultsOfItsMissingFields) {
  Tuning t;
  ASSERT_TRUE(FromJsonText(R"({"ValidateOffers": {"y": 2.5}})", t).Ok());
  EXPECT_EQ(t.ValidateOffers, (records::Pair{1, 2.5f}));
}

// An element of the wrong type disappears, while a record element with one bad field stays and
// only that field falls back to its default. Four cards go in and three come out, because the 7 is
// no object.
TEST(JsonRecordRead, ListsAreReplacedAndUnreadableElementsDropped) {
  Tuning t;
  auto result = FromJsonText(R"({
      "SupportedLanguages": ["de", 3, "fr"],
      "DiamondCardData": [{"Name": "Gold", "Level": 3, "RewardKind": "Diamonds"},
                          {"Level": "x", "RewardKind": 2}, 7, {"RewardKind": "Stars"}]})",
                             t);
  EXPECT_EQ(t.SupportedLanguages, (std::vector<std::string>{"de", "fr"}));
  // Must stop the test on a mismatch, since the lines below index into the list.
  ASSERT_EQ(t.DiamondCardData.size(), 3u);
  EXPECT_EQ(t.DiamondCardData[0], (Card{"Gold", 3, Kind::Diamonds}));
  EXPECT_EQ(t.DiamondCardData[1],
            (Card{"card", 1, Kind::Energy}));  // element kept, bad field defaulted
  // This is the "Stars" element, fourth in the text but third in the list, as the 7 before it was
  // dropped.
  EXPECT_EQ(t.DiamondCardData[2], Card{});
  // The indexes in the paths count positions in the input, not in the resulting list, so the last
  // card is reported as [3].
  EXPECT_EQ(result.Dropped, (std::vector<std::string>{
                                "SupportedLanguages[1]: expected string, got number",
                                "DiamondCardData[1].Level: expected integer, got string",
                                "DiamondCardData[2]: expected object, got number",
                                "DiamondCardData[3].RewardKind: expected enum, got string",
                            }));
}

// The default "daily" is gone, 9.9 is cut to 9, and the entry that cannot be read is left out
// instead of being stored as 0.
TEST(JsonRecordRead, MapsAreReplacedByTheObjectsEntries) {
  Tuning t;
  auto result = FromJsonText(R"({"Limits": {"weekly": 5, "monthly": 9.9, "bad": "x"}})", t);
  EXPECT_EQ(t.Limits, (std::map<std::string, int>{{"weekly", 5}, {"monthly", 9}}));
  EXPECT_EQ(result.Summary(), "Limits.bad: expected integer, got string");
}

TEST(JsonRecordRead, OptionalRecordAppearsOnlyWhenGiven) {
  Tuning t;
  ASSERT_TRUE(FromJsonText(R"({})", t).Ok());
  EXPECT_FALSE(t.HorizontalArea.has_value());
  // Reads into the same record again; giving only Level creates a whole Card whose other members
  // take Card's own defaults.
  ASSERT_TRUE(FromJsonText(R"({"HorizontalArea": {"Level": 4}})", t).Ok());
  ASSERT_TRUE(t.HorizontalArea.has_value());
  EXPECT_EQ(*t.HorizontalArea, (Card{"card", 4, Kind::Coins}));
}

// The member names appear in the text with contrary values and must act as unknown keys: ignored
// and not reported.
TEST(JsonRecordRead, RenamedKeysAreReadUnderTheirOwnTextOnly) {
  Tuning t;
  ASSERT_TRUE(FromJsonText(R"({"class": "premium", "IsSeasonChallangeEnabled": false,
                              "klass": "ignored", "IsSeasonChallengeEnabled": true})",
                           t)
                  .Ok());
  EXPECT_EQ(t.klass, "premium");
  EXPECT_FALSE(t.IsSeasonChallengeEnabled);
}

// A null nested inside the raw value is kept as data, unlike a null given for a field.
TEST(JsonRecordRead, RawJsonFieldTakesAnyValue) {
  Tuning t;
  ASSERT_TRUE(FromJsonText(R"({"Extra": [1, {"a": null}]})", t).Ok());
  EXPECT_EQ(Json::Dump(t.Extra), R"([1,{"a":null}])");
}

// The text begins with the field declared last, so a reader that walked keys and fields side by
// side would miss the others.
TEST(JsonRecordRead, KeysInAnyOrderAreFound) {
  Tuning t;
  ASSERT_TRUE(
      FromJsonText(R"({"Extra": 1, "class": "b", "ForceUpdate": true, "QuestionsPerQuiz": 3})", t)
          .Ok());
  EXPECT_TRUE(t.ForceUpdate);
  EXPECT_EQ(t.QuestionsPerQuiz, 3);
  EXPECT_EQ(t.klass, "b");
  EXPECT_EQ(t.Extra, JsonValue(1));
}

// "(value)" marks text that parsed but has the wrong type at the top, "(text)" marks text that did
// not parse at all. Empty text belongs to the second group.
TEST(JsonRecordRead, NonObjectInputLeavesTheRecordUntouched) {
  struct Case {
    const char* text;
    const char* report;
  } cases[] = {
      {"[1,2]", "(value): expected object, got array"},
      {"\"text\"", "(value): expected object, got string"},
      {"{broken", "(text): not JSON"},
      {"", "(text): not JSON"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Tuning t;
    // Differs from the default of 10, so a record reset to its defaults on failure would be
    // noticed.
    t.QuestionsPerQuiz = 77;
    auto result = FromJsonText(c.text, t);
    EXPECT_EQ(result.Summary(), c.report);
    EXPECT_EQ(t.QuestionsPerQuiz, 77);
  }
  Tuning t;
  EXPECT_TRUE(FromJson(JsonValue(), t).Ok());  // null: nothing to read
}

// The top level may be a list as well as a record, and each element starts from Card's defaults:
// "a" gets Level 1.
TEST(JsonRecordRead, TopLevelListOfRecords) {
  std::vector<Card> cards;
  auto result = FromJsonText(R"([{"Name": "a"}, {"Name": "b", "Level": 2}])", cards);
  ASSERT_TRUE(result.Ok());
  EXPECT_EQ(cards, (std::vector<Card>{{"a", 1, Kind::Coins}, {"b", 2, Kind::Coins}}));
}

TEST(JsonRecordRead, LogDroppedWritesOneWarningWithTheTag) {
  engine::Log::SetConsoleEnabled(false);
  // Entries of earlier tests may still be captured, and the count below must be exact.
  engine::Log::ClearCaptured();
  Tuning t;
  FromJsonText(R"({"QuestionsPerQuiz": "x"})", t).LogDropped("Balancing");
  // Nothing was dropped here, so this call must write nothing; the count of one below depends on
  // it.
  FromJsonText(R"({"QuestionsPerQuiz": 1})", t).LogDropped("Balancing");
  ASSERT_EQ(engine::Log::Captured().size(), 1u);
  EXPECT_EQ(engine::Log::Captured()[0].level, engine::LogLevel::Warning);
  EXPECT_EQ(engine::Log::Captured()[0].text,
            "Balancing | Dropped JSON values: QuestionsPerQuiz: expected integer, got string");
  engine::Log::ClearCaptured();
}

TEST(JsonRecordWrite, FieldsInDeclaredOrderUnderTheirKeys) {
  Tuning t;
  // 0.1f must be written as 0.1. Widened to double without care it would print as
  // 0.10000000149011612.
  t.ValidateOffers = {0.1f, 2};
  t.DiamondCardData = {Card{"Gold", 2, Kind::Diamonds}};
  // Floating-point fields keep a decimal point even when whole (2.0), enums are written as
  // numbers, and an empty optional and an unset raw value both become null.
  EXPECT_EQ(
      Json::Dump(ToJson(t)),
      R"({"ForceUpdate":false,"QuestionsPerQuiz":10,"HappyHoursStart":1600000000000,"Factor":1.5,)"
      R"("TimeServerUrl":"http://time","ValidateOffers":{"x":0.1,"y":2.0},"RewardedVideoAfterQuizQuestion":[],)"
      R"("SupportedLanguages":["en"],"DiamondCardData":[{"Name":"Gold","Level":2,"RewardKind":3}],)"
      R"("Limits":{"daily":3},"HorizontalArea":null,"Mode":0,"class":"standard",)"
      R"("IsSeasonChallangeEnabled":true,"Extra":null})");
}

// Every field is set to something other than its default; a field lost on the way would keep the
// default in the copy and break the comparison.
TEST(JsonRecordWrite, RoundTripRestoresEveryField) {
  Tuning original;
  original.ForceUpdate = true;
  original.QuestionsPerQuiz = -4;
  original.HappyHoursStart = -9000000000000;
  original.Factor = 0.3;
  original.TimeServerUrl = "https://example.test/\"quoted\"";
  original.ValidateOffers = {0.7f, -3.25f};
  original.RewardedVideoAfterQuizQuestion = {2, 5};
  // An empty list must replace the default {"en"}, not be taken for a missing one.
  original.SupportedLanguages = {};
  // Kind::None survives because enums travel as numbers; the name parser does not know it.
  original.DiamondCardData = {Card{"A", 1, Kind::None}, Card{"B", 9, Kind::Energy}};
  original.Limits = {{"x", 1}, {"y", -2}};
  original.HorizontalArea = Card{"H", 3, Kind::Coins};
  original.Mode = records::Plain::B;
  original.klass = "k";
  original.IsSeasonChallengeEnabled = false;
  original.Extra = JsonValue::parse(R"({"nested":[1,"two"]})");

  Tuning copy;
  auto result = FromJsonText(Json::Dump(ToJson(original)), copy);
  EXPECT_TRUE(result.Ok()) << result.Summary();
  EXPECT_EQ(copy, original);
}

}  // namespace
