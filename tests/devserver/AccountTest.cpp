// Registration, the "auth-key" check, account deletion, linking a cloud user, and the
// database across a restart.
#include "tests/devserver/DevServerFixture.h"

namespace devserver_test {
namespace {

class AccountTest : public DevServerFixture {};

TEST_F(AccountTest, Registration_CreatesAnIdWithStartBalancesAndFullEnergy) {
  StartServer();
  Reply reply = Send("POST", "/api/users", "password=first");
  ASSERT_EQ(reply.Code, 200);
  EXPECT_EQ(reply.Json["status"], 200);
  EXPECT_TRUE(reply.Json["message"].is_object());
  const json& user = reply.Json["data"]["user"];
  EXPECT_GT(user["id"].get<int64_t>(), 0);
  EXPECT_EQ(user["coins"], 200);
  EXPECT_EQ(user["gold"], 0);
  EXPECT_EQ(user["energy"], 10);
  EXPECT_EQ(user["converter_coins"], 0);
  EXPECT_EQ(user["totals"]["gold"], 0);
  EXPECT_TRUE(user["custom_token"].is_string());
  EXPECT_FALSE(user["custom_token"].get<std::string>().empty());

  Player second = Register("second");
  EXPECT_GT(second.Id, user["id"].get<int64_t>());
}

// A new account's coins stay below the first-time coin bar the tuning names, or the intro coin
// boost would be over before the first quiz; without such a bar the rule's figure holds.
TEST_F(AccountTest, Registration_StartCoinsStayBelowTheTuningsFirstTimeCoinBar) {
  const struct {
    const char* tuning;
    const char* rules;
    int coins;
  } cases[] = {
      {R"({})", R"({"StartCoins": 200})", 200},
      {R"({"FtuCoinBarMaxShared": 100})", R"({"StartCoins": 200})", 0},
      {R"({"FtuCoinBarMaxShared": 100})", R"({"StartCoins": 100})", 0},
      {R"({"FtuCoinBarMaxShared": 100})", R"({"StartCoins": 99})", 99},
      {R"({"FtuCoinBarMaxShared": 500})", R"({"StartCoins": 200})", 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.tuning) + " " + c.rules);
    WriteShared("balancing.json", c.tuning);
    WriteShared("devserver/rules.json", c.rules);
    StartServer();
    EXPECT_EQ(User(Register("pw"))["coins"], c.coins);
    StopServer();
  }
  EXPECT_NE(log_.str().find("rule 'StartCoins' 200 fills the first-time coin bar of 100"),
            std::string::npos)
      << log_.str();
}

TEST_F(AccountTest, Registration_WithoutPasswordIsRefused) {
  StartServer();
  EXPECT_EQ(Send("POST", "/api/users", "").Code, 400);
  EXPECT_EQ(Send("POST", "/api/users", "password=").Code, 400);
  EXPECT_EQ(Send("GET", "/api/users").Code, 405);
}

TEST_F(AccountTest, AuthKey_MustNameAStoredAccountAndItsPassword) {
  StartServer();
  Player player = Register("pa-ss");  // a password with a dash
  Player other = Register("other");
  const std::string id = std::to_string(player.Id);
  const std::string refused[] = {
      "",
      "auth-" + id + "-wrong",
      "auth-" + id + "-pa-s",
      "auth-" + std::to_string(other.Id) + "-pa-ss",
      "auth-" + std::to_string(other.Id + 100) + "-pa-ss",
      "auth-" + id,
      "Auth-" + id + "-pa-ss",
      "auth-x-pa-ss",
      id + "-pa-ss",
  };
  for (const std::string& key : refused) {
    Reply reply = Send("GET", "/api/quiz/categories", "", key);
    EXPECT_EQ(reply.Code, 403) << "'" << key << "'";
  }
  Reply accepted = Api("GET", "quiz/categories", player);
  EXPECT_EQ(accepted.Code, 200);
  EXPECT_EQ(accepted.Json["data"]["user"]["id"], player.Id);
}

TEST_F(AccountTest, DeletedAccount_IsRefusedAfterwards) {
  StartServer();
  Player player = Register();
  Reply deleted = Api("DELETE", "user", player);
  EXPECT_EQ(deleted.Code, 200);
  EXPECT_EQ(Api("GET", "quiz/categories", player).Code, 403);
  EXPECT_EQ(Api("GET", "offer/list", player).Code, 403);
}

TEST_F(AccountTest, FirebaseConnect_ACloudUserLinkedElsewhereSwitchesToThatAccount) {
  StartServer();
  Player first = Register("first-pass");
  Player second = Register("second-pass");

  Reply own = Api("POST", "firebases/connects", first, "firebase_id=cloud-1");
  ASSERT_EQ(own.Code, 200);
  EXPECT_EQ(own.Json["data"]["user_changed"], 0);

  Reply switched = Api("POST", "firebases/connects", second, "firebase_id=cloud-1");
  ASSERT_EQ(switched.Code, 200);
  EXPECT_EQ(switched.Json["data"]["user_changed"], 1);
  EXPECT_EQ(switched.Json["data"]["user"]["id"], first.Id);
  EXPECT_EQ(switched.Json["data"]["auth"], "first-pass");

  EXPECT_EQ(Api("POST", "firebases/connects", second, "").Code, 400);
}

TEST_F(AccountTest, Database_SurvivesARestartOnTheSameFolder) {
  StartServer();
  Player player = Register();
  ASSERT_EQ(Api("POST", "quiz/categories", player, "category=cars").Code, 200);
  ASSERT_EQ(AddTransaction(player, "type=fyber&amount=30&transaction_id=t-restart").Code, 200);
  json before = User(player);

  RestartServer();
  EXPECT_EQ(User(player), before);
  Reply categories = Api("GET", "quiz/categories", player);
  EXPECT_EQ(categories.Json["data"]["categories"], (json{"cars"}));
  Reply offers = Api("GET", "offer/list", player);
  ASSERT_EQ(offers.Json["data"]["transactions"].size(), 1u);
  EXPECT_EQ(offers.Json["data"]["transactions"][0]["transactionId"], "t-restart");
  EXPECT_GT(Register("later").Id, player.Id);

  RestartServer();
  EXPECT_TRUE(Api("GET", "offer/list", player).Json["data"]["transactions"].empty());
}

TEST_F(AccountTest, RequestLog_NamesMethodPathAndCodeButNoSecrets) {
  StartServer();
  Player player = Register("hidden-pass-42");
  Api("GET", "quiz/categories", player);
  Send("GET", "/api/quiz/categories", "", "auth-1-wrong-pass-77");
  StopServer();
  const std::string log = log_.str();
  EXPECT_NE(log.find("POST /api/users 200"), std::string::npos) << log;
  EXPECT_NE(log.find("GET /api/quiz/categories 200"), std::string::npos) << log;
  EXPECT_NE(log.find("GET /api/quiz/categories 403"), std::string::npos) << log;
  EXPECT_EQ(log.find("hidden-pass-42"), std::string::npos) << log;
  EXPECT_EQ(log.find("wrong-pass-77"), std::string::npos) << log;
  EXPECT_EQ(log.find("auth-"), std::string::npos) << log;
}

}  // namespace
}  // namespace devserver_test
