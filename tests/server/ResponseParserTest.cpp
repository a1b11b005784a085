/*
 * Feeds JSON texts to the response parsers and checks the typed structs that come back. Most cases
 * sit in tables: Run calls the parser named by the case, hands its result to the case's check and
 * then looks for the expected log line. The parsers share one envelope of status, data, message
 * and token, and the choice of parser decides which further blocks are filled. Broken or missing
 * input must lead to fixed fallback values, and the tables pin down which fallback belongs to
 * which field. Captured log lines are shared by the whole process, so they are cleared before each
 * case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "platform/DateTime.h"
#include "server/ActivitiesResponseParser.h"
#include "server/BannerResponseParser.h"
#include "server/CurrencyResponseParser.h"
#include "server/PayoutResponseParser.h"
#include "server/QuizResponseParser.h"
#include "server/ResponseParser.h"
#include "server/UserResponseParser.h"

namespace {

using namespace com::ondrel::Velmora::Scripts::Server;
using com::ondrel::Velmora::RewardType;
using com::ondrel::Velmora::Offerwall::DailyTaskType;
using platform::JsonValue;

using Parser = BaseResponseDataStruct (*)(std::string_view);
using Check = std::function<void(const BaseResponseDataStruct&)>;

// A captured line that begins with prefix.
bool LoggedStartingWith(std::string_view prefix) {
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // starts-with test. An empty prefix would match any captured line, so Run skips the call when no
  // line is asked for.
  for (const auto& line : engine::Log::Captured())
    if (line.text.rfind(prefix, 0) == 0) return true;
  return false;
}

// The table entries fill these members by position, so a new member belongs at the end with a
// default, as logged has, or the existing entries no longer fit.
struct Case {
  const char* what;
  Parser parse;
  std::string text;
  Check check;
  // The start of a log line the parse must write ("" for none asked).
  const char* logged = "";
};

class ResponseParserTest : public ::testing::Test {
 protected:
  // Many cases provoke warnings on purpose, so the console is switched off and the lines are read
  // from the capture. The destructor clears the capture but leaves the console off.
  ResponseParserTest() {
    engine::Log::SetConsoleEnabled(false);
    engine::Log::ClearCaptured();
  }
  ~ResponseParserTest() override { engine::Log::ClearCaptured(); }

  // An ASSERT inside a check leaves only that check, not this loop: the log test and the remaining
  // cases still run. The trace adds the case's name to each failure.
  static void Run(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      engine::Log::ClearCaptured();
      const BaseResponseDataStruct r = c.parse(c.text);
      c.check(r);
      // An empty text means that no line is asked for; it does not claim that the parse logged
      // nothing.
      if (*c.logged) {
        EXPECT_TRUE(LoggedStartingWith(c.logged)) << c.logged;
      }
    }
  }
};

// The result of an answer that cannot be read: status Failure and empty objects, not JSON null, so
// a reader can look up keys without a null test first.
void ExpectEmptyEnvelope(const BaseResponseDataStruct& r) {
  EXPECT_EQ(r.Status, ServerResponseStatusCode::Failure);
  EXPECT_EQ(r.JsonData, JsonValue::object());
  EXPECT_EQ(r.Message, JsonValue::object());
  EXPECT_EQ(r.Token, "");
}

// The state of an answer without a user block. It differs from a block that is present but
// incomplete: without a block Coins is 0, while a block lacking the key gives -1. Callers can tell
// the two apart by this, so the fallbacks must not be merged.
void ExpectNoUser(const UserResponseDataStruct& u) {
  EXPECT_EQ(u.Id, 0);
  EXPECT_EQ(u.Username, "");
  EXPECT_EQ(u.Coins, 0);
  EXPECT_EQ(u.Gold, 0);
  EXPECT_EQ(u.Energy, 0);
  EXPECT_EQ(u.Slots, 0);
  EXPECT_EQ(u.TotalGold, 0);
  EXPECT_EQ(u.ConverterCoins, 0);
  EXPECT_EQ(u.CustomToken, "");
  // The fields from here on are read from the data object itself, beside the user block. They are
  // zero here because the cases using this helper send none of them.
  EXPECT_TRUE(u.BoughtCategories.empty());
  EXPECT_EQ(u.Category.Id, "");
  EXPECT_FALSE(u.Category.PurchaseSuccess);
  EXPECT_EQ(u.AddedEnergy, 0);
  EXPECT_EQ(u.Currency, "");
  EXPECT_EQ(u.Value, 0);
}

TEST_F(ResponseParserTest, EnvelopeAndUserBlock) {
  Run({
      {"empty text", &UserResponseParser::ParseServerResponse, "",
       [](const auto& r) {
         ExpectEmptyEnvelope(r);
         ExpectNoUser(r.UserResponseData);
         // The banner block is a pointer and stays null with this parser. BannerResponseParser is
         // the one shown to create it, so code that reads it after another request has to test for
         // null.
         EXPECT_EQ(r.BannerResponseData, nullptr);
       }},
      {"an HTML error page", &UserResponseParser::ParseServerResponse,
       "<html><body>502 Bad Gateway</body></html>",
       [](const auto& r) {
         // Text that is not JSON gives the same result as an empty text. The difference is the log
         // line, which is asked for here and not for the empty text.
         ExpectEmptyEnvelope(r);
         ExpectNoUser(r.UserResponseData);
       },
       "ResponseParser | Answer is no JSON object"},
      {"a JSON array is no envelope", &ResponseParser::ParseServerResponse, "[1,2]",
       [](const auto& r) { ExpectEmptyEnvelope(r); }},
      {"status only", &UserResponseParser::ParseServerResponse, R"({"status": 1700})",
       [](const auto& r) {
         // The number is taken over as the enum value, and a missing data key leaves JsonData as
         // an empty object.
         EXPECT_EQ(r.Status, ServerResponseStatusCode::EnergyRefilledSuccess);
         EXPECT_EQ(r.JsonData, JsonValue::object());
         ExpectNoUser(r.UserResponseData);
       }},
      {"status keeps numbers that name no member, fraction dropped",
       &ResponseParser::ParseServerResponse, R"({"status": 4242.9})",
       [](const auto& r) { EXPECT_EQ(static_cast<int>(r.Status), 4242); }},
      {"status that is no number stays Failure", &ResponseParser::ParseServerResponse,
       R"({"status": "1200"})",
       [](const auto& r) { EXPECT_EQ(r.Status, ServerResponseStatusCode::Failure); },
       "ResponseParser | Ignored \"status\": expected a number, got string"},
      {"user with only an id", &UserResponseParser::ParseServerResponse,
       R"({"status": 1, "data": {"user": {"id": 77}}})",
       [](const auto& r) {
         const auto& u = r.UserResponseData;
         EXPECT_EQ(u.Id, 77);
         // Keys missing from a present block give -1 for these four counters, so a caller can tell
         // "not sent" from a real balance of 0.
         EXPECT_EQ(u.Coins, -1);
         EXPECT_EQ(u.Gold, -1);
         EXPECT_EQ(u.Energy, -1);
         EXPECT_EQ(u.Slots, -1);
         EXPECT_EQ(u.Username, "undefined");
         EXPECT_EQ(u.CustomToken, "-");
         // TotalGold is 0 here because the totals object is missing altogether. When totals is
         // present without gold, the result is -1, as a case further down checks. ConverterCoins
         // falls back to 0 and not to -1.
         EXPECT_EQ(u.TotalGold, 0);
         EXPECT_EQ(u.ConverterCoins, 0);
       }},
      {"user with every key", &UserResponseParser::ParseServerResponse,
       R"({"data": {"user": {"id": 5, "username": "zoe", "custom_token": "ct", "coins": 120.9,
           "gold": 7, "energy": -2.5, "slots": 3, "totals": {"gold": 900}, "converter_coins": 44}}})",
       [](const auto& r) {
         const auto& u = r.UserResponseData;
         EXPECT_EQ(u.Id, 5);
         EXPECT_EQ(u.Username, "zoe");
         EXPECT_EQ(u.CustomToken, "ct");
         EXPECT_EQ(u.Coins, 120);
         EXPECT_EQ(u.Gold, 7);
         // Fractions are cut off toward zero: -2.5 becomes -2, where rounding down would give -3.
         // In the same way 120.9 coins become 120.
         EXPECT_EQ(u.Energy, -2);
         EXPECT_EQ(u.Slots, 3);
         EXPECT_EQ(u.TotalGold, 900);
         EXPECT_EQ(u.ConverterCoins, 44);
       }},
      {"totals without gold", &UserResponseParser::ParseServerResponse,
       R"({"data": {"user": {"id": 1, "totals": {}}}})",
       [](const auto& r) { EXPECT_EQ(r.UserResponseData.TotalGold, -1); }},
      {"a number written as text keeps the fallback", &UserResponseParser::ParseServerResponse,
       R"({"data": {"user": {"id": 1, "coins": "12"}}})",
       [](const auto& r) { EXPECT_EQ(r.UserResponseData.Coins, -1); },
       "UserResponseParser | Ignored \"coins\": expected a number, got string"},
      {"numbers beyond 32 bits stop at the limit", &UserResponseParser::ParseServerResponse,
       R"({"data": {"user": {"id": 1, "coins": 99999999999}}})",
       [](const auto& r) { EXPECT_EQ(r.UserResponseData.Coins, 2147483647); }},
      {"a user block that is no object counts as none", &UserResponseParser::ParseServerResponse,
       R"({"data": {"user": 12}})", [](const auto& r) { ExpectNoUser(r.UserResponseData); },
       "UserResponseParser | Ignored \"user\": expected an object, got number"},
      {"savetime replaces data", &UserResponseParser::ParseServerResponse,
       R"({"data": {"user": {"id": 1}}, "savetime": {"user": {"id": 2, "coins": 10}, "value": 3}})",
       [](const auto& r) {
         // JsonData now has savetime's two keys, user and value, where data had only one. Id 2 in
         // place of 1 shows that the user block is read from savetime as well.
         EXPECT_EQ(r.JsonData.size(), 2u);
         EXPECT_EQ(r.UserResponseData.Id, 2);
         EXPECT_EQ(r.UserResponseData.Coins, 10);
         EXPECT_EQ(r.UserResponseData.Value, 3);
       }},
      {"data that is no object reads as empty", &UserResponseParser::ParseServerResponse,
       R"({"status": 1200, "data": "oops"})",
       [](const auto& r) {
         // Unusable data does not spoil the rest of the envelope: the status is still read, and
         // data counts as an empty object.
         EXPECT_EQ(static_cast<int>(r.Status), 1200);
         EXPECT_EQ(r.JsonData, JsonValue::object());
       },
       "ResponseParser | Ignored \"data\": expected an object, got string"},
      {"token and message", &ResponseParser::ParseServerResponse,
       R"({"token": "tok-1", "message": {"text": "hi"}})",
       [](const auto& r) {
         EXPECT_EQ(r.Token, "tok-1");
         // The message is kept as a JSON value and not as text, so it is compared with a parsed
         // object. The next case sends a plain text in the same key, and both forms must survive.
         EXPECT_EQ(r.Message, JsonValue::parse(R"({"text": "hi"})"));
       }},
      {"a message that is a text is kept", &ResponseParser::ParseServerResponse,
       R"({"message": "Not enough coins"})",
       [](const auto& r) { EXPECT_EQ(r.Message, "Not enough coins"); }},
      {"categories in order, numbers as text", &UserResponseParser::ParseServerResponse,
       R"({"data": {"categories": ["12", 7, "3"]}})",
       [](const auto& r) {
         // The number 7 becomes the text "7", and the order of the answer is kept; sorting would
         // put it last.
         EXPECT_EQ(r.UserResponseData.BoughtCategories, (std::vector<std::string>{"12", "7", "3"}));
       }},
      {"purchase answer without result", &UserResponseParser::ParseServerResponse,
       R"({"data": {"category": {"id": "12"}}})",
       [](const auto& r) {
         EXPECT_EQ(r.UserResponseData.Category.Id, "12");
         // Without a result the purchase counts as not successful, though the id is filled. A
         // caller must look at PurchaseSuccess and not at whether an id came back.
         EXPECT_FALSE(r.UserResponseData.Category.PurchaseSuccess);
       }},
      {"purchase result compared exactly", &UserResponseParser::ParseServerResponse,
       R"({"data": {"category": {"id": "12", "result": "SUCCESS"}}})",
       [](const auto& r) { EXPECT_FALSE(r.UserResponseData.Category.PurchaseSuccess); }},
      {"successful purchase", &UserResponseParser::ParseServerResponse,
       R"({"data": {"category": {"id": 12, "result": "success"}}})",
       [](const auto& r) {
         // The id is sent as the number 12 here and as the text "12" in the cases above; both have
         // to give the same text.
         EXPECT_EQ(r.UserResponseData.Category.Id, "12");
         EXPECT_TRUE(r.UserResponseData.Category.PurchaseSuccess);
       }},
      {"category block without id", &UserResponseParser::ParseServerResponse,
       R"({"data": {"category": {}}})",
       [](const auto& r) { EXPECT_EQ(r.UserResponseData.Category.Id, "unknown"); }},
      {"energy refill figures", &UserResponseParser::ParseServerResponse,
       R"({"data": {"added_energy": 5, "currency": "coins", "value": 30}})",
       [](const auto& r) {
         // These three stand directly in data, not in the user block, and can arrive without one.
         EXPECT_EQ(r.UserResponseData.AddedEnergy, 5);
         EXPECT_EQ(r.UserResponseData.Currency, "coins");
         EXPECT_EQ(r.UserResponseData.Value, 30);
       }},
      {"the envelope parser leaves the user block zero", &ResponseParser::ParseServerResponse,
       R"({"data": {"user": {"id": 4}}})", [](const auto& r) { ExpectNoUser(r.UserResponseData); }},
  });
}

// Each feature parser fills its own block on top of the envelope. The quiz and converter cases
// also send a user block and check that it is read by the same call.
TEST_F(ResponseParserTest, FeatureBlocks) {
  Run({
      {"quiz answer without quiz_type or type", &QuizResponseParser::ParseServerResponse,
       R"({"data": {"coins_added": 40, "user": {"id": 1, "energy": 4}}})",
       [](const auto& r) {
         // Category is the default, both for a missing quiz type and, in a case below, for an
         // unknown one. Only the unknown one must be logged.
         EXPECT_EQ(r.QuizResponseData.QuizType, QuizType::Category);
         EXPECT_FALSE(r.QuizResponseData.IsRewarded());
         EXPECT_EQ(r.QuizResponseData.CoinsAdded, 40);
         EXPECT_EQ(r.QuizResponseData.EnergyGenerationDuration, 0);
         // The user block is read as well, so a quiz answer can update the energy without a second
         // request.
         EXPECT_EQ(r.UserResponseData.Energy, 4);
       }},
      {"quiz answer in full", &QuizResponseParser::ParseServerResponse,
       R"({"data": {"energy_generation_started": 4102444800, "energy_generation_duration": 600,
           "type": "rewarded", "coins_added": 40, "daily_task_coins": 25, "quiz_type": "QuizOfTheDay"}})",
       [](const auto& r) {
         const auto& q = r.QuizResponseData;
         // This value is above 2147483647, the largest signed 32-bit number, so the start time
         // needs a 64-bit field. The duration beside it is a small count.
         EXPECT_EQ(q.EnergyGenerationStarted, 4102444800LL);
         EXPECT_EQ(q.EnergyGenerationDuration, 600);
         EXPECT_TRUE(q.IsRewarded());
         EXPECT_EQ(q.DailyTaskCoins, 25);
         EXPECT_EQ(q.QuizType, QuizType::QuizOfTheDay);
       }},
      {"reward type is case-sensitive", &QuizResponseParser::ParseServerResponse,
       R"({"data": {"type": "Rewarded"}})",
       [](const auto& r) { EXPECT_FALSE(r.QuizResponseData.IsRewarded()); }},
      {"an unknown quiz type stays Category", &QuizResponseParser::ParseServerResponse,
       R"({"data": {"quiz_type": "quizOfTheDay"}})",
       [](const auto& r) { EXPECT_EQ(r.QuizResponseData.QuizType, QuizType::Category); },
       "QuizResponseParser | Unknown quiz_type 'quizOfTheDay'"},
      {"payout without success", &PayoutResponseParser::ParseServerResponse, R"({"data": {}})",
       [](const auto& r) { EXPECT_EQ(r.PayoutResponseData.Success, -1); }},
      {"payout accepted", &PayoutResponseParser::ParseServerResponse, R"({"data": {"success": 1}})",
       [](const auto& r) { EXPECT_EQ(r.PayoutResponseData.Success, 1); }},
      {"other parsers leave the payout block zero", &UserResponseParser::ParseServerResponse,
       R"({"data": {"success": 1}})",
       [](const auto& r) { EXPECT_EQ(r.PayoutResponseData.Success, 0); }},
      {"converter without active_slots", &CurrencyResponseParser::ParseServerResponse,
       R"({"data": {"successful_actions": 3, "user": {"id": 2, "coins": 500}}})",
       [](const auto& r) {
         EXPECT_EQ(r.CurrencyResponseData.SuccessfulActions, 3);
         EXPECT_EQ(r.CurrencyResponseData.ActiveSlots, 0);
         // A missing active_slots gives 0 and does not disturb the figures around it.
         EXPECT_EQ(r.UserResponseData.Coins, 500);
       }},
      {"converter figures", &CurrencyResponseParser::ParseServerResponse,
       R"({"data": {"successful_actions": 2, "active_slots": 4}})",
       [](const auto& r) { EXPECT_EQ(r.CurrencyResponseData.ActiveSlots, 4); }},
      {"activities answer without keys", &ActivitiesResponseParser::ParseServerResponse,
       R"({"data": {}})",
       [](const auto& r) {
         const auto& a = r.ActivitiesResponseData;
         // The lists are optional, so a key that was not sent differs from a list that is empty.
         // Code using them must test for a value before it reads one.
         EXPECT_FALSE(a.DailyTasks.has_value());
         EXPECT_FALSE(a.MonthlyTasks.has_value());
         EXPECT_FALSE(a.CategoriesInCooldown.has_value());
         EXPECT_FALSE(a.IsParticipatingInMonthlyChallenge);
         // Without the key the reset time equals a default-constructed DateTime, not the epoch or
         // the current time by any separate rule.
         EXPECT_EQ(a.CooldownReset, platform::DateTime());
       }},
      {"cooldown reset beyond 2038", &ActivitiesResponseParser::ParseServerResponse,
       R"({"data": {"cooldown_reset": 4102444800}})",
       [](const auto& r) {
         // The value counts seconds since 1970 in UTC: 4102444800 is midnight on 1 January 2100. A
         // signed 32-bit counter would already have run out in 2038.
         EXPECT_EQ(r.ActivitiesResponseData.CooldownReset, platform::DateTime(2100, 1, 1, 0, 0, 0));
       }},
      {"cooldown reset and category progress", &ActivitiesResponseParser::ParseServerResponse,
       R"({"data": {"cooldown_reset": 1767225600, "participating_monthly_challenge": true,
           "category_info": [{"category": "12", "current_value": 250, "target": 20}, {"category": "9"}]}})",
       [](const auto& r) {
         const auto& a = r.ActivitiesResponseData;
         EXPECT_EQ(a.CooldownReset, platform::DateTime(2026, 1, 1, 0, 0, 0));
         EXPECT_TRUE(a.IsParticipatingInMonthlyChallenge);
         // Reading an empty optional is undefined, and so is an index past the end of the vector.
         // Both are therefore asserted before the entries are looked at.
         ASSERT_TRUE(a.CategoriesInCooldown.has_value());
         ASSERT_EQ(a.CategoriesInCooldown->size(), 2u);
         EXPECT_EQ((*a.CategoriesInCooldown)[0].ID, "12");
         // The 250 sent as current_value comes back as 100, so the count is capped at 100 and not
         // at the entry's own target of 20.
         EXPECT_EQ((*a.CategoriesInCooldown)[0].QuestionSeenCount, 100);
         EXPECT_EQ((*a.CategoriesInCooldown)[0].QuestionCountForCooldown, 20);
         // The second entry names only its category; a missing target falls back to 100.
         EXPECT_EQ((*a.CategoriesInCooldown)[1].QuestionCountForCooldown, 100);
       }},
      {"daily and monthly tasks", &ActivitiesResponseParser::ParseServerResponse,
       R"({"data": {"daily_tasks": [{"type": "energy"}, {"type": "quiz", "category": "12", "count": 3,
           "completed": 1, "reward": {"type": "coins", "value": 50}}],
           "monthly_tasks": [{"type": "monthly_quiz", "count": 3, "completed": 5, "season": "4"},
                             {"type": "monthly_dance", "season": 7}]}})",
       [](const auto& r) {
         const auto& a = r.ActivitiesResponseData;
         ASSERT_TRUE(a.DailyTasks && a.MonthlyTasks);
         ASSERT_EQ(a.DailyTasks->size(), 2u);
         // The backend's type "energy" is mapped to Video; the two names do not match, so a search
         // for one will not find the other.
         EXPECT_EQ((*a.DailyTasks)[0]->Type, DailyTaskType::Video);
         // This entry has neither count nor completed, and a task with nothing left to do counts
         // as done.
         EXPECT_TRUE((*a.DailyTasks)[0]->IsDone);
         EXPECT_EQ((*a.DailyTasks)[1]->Category, "12");
         // One of three is completed, so the count is passed on and the task stays open.
         EXPECT_EQ((*a.DailyTasks)[1]->CompletedCount(), 1);
         EXPECT_FALSE((*a.DailyTasks)[1]->IsDone);
         EXPECT_EQ((*a.DailyTasks)[1]->Reward.rewardType, RewardType::Coins);
         EXPECT_EQ((*a.DailyTasks)[1]->Reward.rewardValue, 50);
         ASSERT_EQ(a.MonthlyTasks->size(), 2u);
         EXPECT_TRUE((*a.MonthlyTasks)[0]->IsMonthlyTask);
         // Five completed of three is capped at three, so a progress display cannot run past its
         // end, and the task is done.
         EXPECT_EQ((*a.MonthlyTasks)[0]->CompletedCount(), 3);
         EXPECT_TRUE((*a.MonthlyTasks)[0]->IsDone);
         // The season arrives as the text "4" and is read as a number.
         EXPECT_EQ((*a.MonthlyTasks)[0]->Season, 4);
         // A type that is not known does not remove the entry: it stays in the list with type None
         // and is still marked as monthly. Its season, sent as the number 7, comes out as 0. The
         // unknown type is reported in the log.
         EXPECT_EQ((*a.MonthlyTasks)[1]->Type, DailyTaskType::None);
         EXPECT_TRUE((*a.MonthlyTasks)[1]->IsMonthlyTask);
         EXPECT_EQ((*a.MonthlyTasks)[1]->Season, 0);
       },
       "Unable to parse DailyTask Type 'monthly_dance'"},
      {"banner answer with only action banners", &BannerResponseParser::ParseServerResponse,
       R"({"data": {"actionBanner": [{"id": 3.6, "slot": 1, "action": 3,
           "file": {"name": "quiz", "url": "https:\\/\\/cdn.example\\/b.png"}}]}})",
       [](const auto& r) {
         // The block exists although topBanner was not sent, and the missing list stays without a
         // value. The assertion must come first, as the lines below follow the pointer.
         ASSERT_NE(r.BannerResponseData, nullptr);
         EXPECT_FALSE(r.BannerResponseData->TopBanner.has_value());
         ASSERT_TRUE(r.BannerResponseData->ActionBanner.has_value());
         ASSERT_EQ(r.BannerResponseData->ActionBanner->size(), 1u);
         // The list holds pointers, hence the second dereference. The reference is valid only as
         // long as the result r keeps the banner alive.
         const BannerStruct& b = *(*r.BannerResponseData->ActionBanner)[0];
         // The id 3.6 becomes 4, so banner ids are rounded, unlike the user's numbers, which lose
         // their fraction.
         EXPECT_EQ(b.Id, 4);
         EXPECT_EQ(b.Slot, 1);
         EXPECT_EQ(b.Action, BannerActionType::DailyQuiz);
         // In the raw literal both backslashes reach the JSON parser, which reads each pair as one
         // real backslash. The decoded url therefore still has a backslash before each slash, and
         // the expected text shows that these are removed.
         EXPECT_EQ(b.FileData.at("url"), "https://cdn.example/b.png");
         EXPECT_EQ(b.FileData.at("name"), "quiz");
         EXPECT_EQ(b.ColorCode, "");
         // Font and outline colour have defaults, while a missing colour code stays empty.
         EXPECT_EQ(b.FontName, "Roboto");
         EXPECT_EQ(b.OutlineColorCode, "#969696");
       }},
      {"a banner without file is left out", &BannerResponseParser::ParseServerResponse,
       R"({"data": {"topBanner": [{"id": 1, "slot": 0, "action": 1}, {"id": 2, "slot": 1, "action": 20,
           "file": {"name": "n", "url": "u"}, "color_code": "#fff", "font_name": "Lato"}]}})",
       [](const auto& r) {
         ASSERT_TRUE(r.BannerResponseData && r.BannerResponseData->TopBanner);
         // One bad entry costs only itself: the banner without a file is dropped and the list goes
         // on with the next, so index 0 here is the banner with id 2. Positions in the list do not
         // match those in the answer.
         ASSERT_EQ(r.BannerResponseData->TopBanner->size(), 1u);
         EXPECT_EQ((*r.BannerResponseData->TopBanner)[0]->Id, 2);
         EXPECT_EQ((*r.BannerResponseData->TopBanner)[0]->ColorCode, "#fff");
         EXPECT_EQ((*r.BannerResponseData->TopBanner)[0]->FontName, "Lato");
       },
       "BannerResponseParser | Banner dropped: no readable \"file\""},
  });
}

// Copying the result gives the copy its own user block but the same banner block, since that one
// is held by pointer. Whoever changes banners through a copy changes them for all holders.
TEST_F(ResponseParserTest, CopiesShareTheBannerBlockOnly) {
  const BaseResponseDataStruct first = BannerResponseParser::ParseServerResponse(
      R"({"data": {"topBanner": [], "categories": ["1"]}})");
  BaseResponseDataStruct copy = first;
  copy.UserResponseData.BoughtCategories.push_back("2");
  // The answer had no actionBanner, so the value seen through first below can only come from this
  // line. That first is const does not prevent it: the constness covers the pointer and not the
  // block behind it.
  copy.BannerResponseData->ActionBanner.emplace();
  EXPECT_EQ(first.UserResponseData.BoughtCategories.size(), 1u);
  EXPECT_TRUE(first.BannerResponseData->ActionBanner.has_value());
}

TEST_F(ResponseParserTest, TokensNeverReachTheLog) {
  // The result is not needed, only what the parse writes to the log. Four values carry the marker
  // SECRET: the token, two in a user block outside data and one in the user block inside data. The
  // id is a text on purpose, so the path for unusable values is taken too.
  UserResponseParser::ParseServerResponse(
      R"({"token": "tok-SECRET", "user": {"id": 9, "custom_token": "ct-SECRET", "auth": "pw-SECRET"},
          "data": {"user": {"id": "x", "custom_token": "ct2-SECRET"}}})");
  // Shows that the user block was logged at all. Without it, a parser that logs nothing would pass
  // the search below.
  EXPECT_TRUE(LoggedStartingWith("userID: "));
  for (const auto& line : engine::Log::Captured()) {
    EXPECT_EQ(line.text.find("SECRET"), std::string::npos) << line.text;
  }
}

}  // namespace
