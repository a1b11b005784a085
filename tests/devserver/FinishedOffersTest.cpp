// Finished transactions: added by the test hook or by task requests, delivered once through
// "offer/list" with the booked balances.
#include <string>
#include <utility>

#include "tests/devserver/DevServerFixture.h"

namespace devserver_test {
namespace {

// Adds nothing to the fixture but the suite's name. Each test starts the server itself, so that
// one with tuning of its own can write it first.
class FinishedOffersTest : public DevServerFixture {};

// The balance is booked when the transaction is added, and the list only announces it. The first
// listing hands the entry over with 200 + 30 = 230 coins; the second has no entry left and still
// shows 230.
TEST_F(FinishedOffersTest, OfferList_ReturnsAnAddedTransactionOnceWithTheBookedBalance) {
  StartServer();
  Player player = Register();
  Reply added = AddTransaction(player,
                               "type=fyber&amount=30&currency=coins&transaction_id=t-1"
                               "&offer_id=o-9&sub_type=&category=");
  ASSERT_EQ(added.Code, 200) << added.Body;

  Reply first = Api("GET", "offer/list", player);
  ASSERT_EQ(first.Code, 200);
  const json& data = first.Json["data"];
  ASSERT_EQ(data["transactions"].size(), 1u);
  // The whole object is compared, so an extra, missing or renamed key fails as well. The names
  // differ from the request's: transaction_id comes back as transactionId and offer_id as offerId.
  EXPECT_EQ(data["transactions"][0], (json{{"transactionId", "t-1"},
                                           {"amount", 30},
                                           {"type", "fyber"},
                                           {"offerId", "o-9"},
                                           {"category", ""},
                                           {"sub_type", ""},
                                           {"currency", "coins"}}));
  EXPECT_EQ(data["user"]["coins"], 230);

  Reply second = Api("GET", "offer/list", player);
  // With nothing to deliver the key must still hold an array, not null or nothing at all.
  EXPECT_TRUE(second.Json["data"]["transactions"].is_array());
  EXPECT_TRUE(second.Json["data"]["transactions"].empty());
  EXPECT_EQ(second.Json["data"]["user"]["coins"], 230);
}

TEST_F(FinishedOffersTest, OfferList_ListsOnlyThePlayersOwnTransactions) {
  StartServer();
  Player player = Register();
  Player other = Register("other");
  AddTransaction(player, "type=fyber&coins=30");
  // The other player asks first, so this also shows that a listing by someone else does not use up
  // the entry.
  EXPECT_TRUE(Api("GET", "offer/list", other).Json["data"]["transactions"].empty());
  Reply own = Api("GET", "offer/list", player);
  ASSERT_EQ(own.Json["data"]["transactions"].size(), 1u);
  // Without an id of its own the transaction gets a fresh one.
  EXPECT_FALSE(own.Json["data"]["transactions"][0]["transactionId"].get<std::string>().empty());
}

TEST_F(FinishedOffersTest, TestTransaction_BooksTheBalanceOfItsCurrency) {
  StartServer();
  struct Case {
    const char* fields;
    const char* key;
    int expected;
  };
  // Energy may go over the cap of 10, as 10 + 3 = 13 shows, and a negative amount takes coins
  // away, 200 - 40 = 160. A currency that is no balance, such as "notes", is accepted but leaves
  // the coins at 200.
  const Case cases[] = {
      {"type=tapjoy&amount=5&currency=gold", "gold", 5},
      {"type=fyber_energy&amount=3&currency=energy", "energy", 13},
      {"type=custom&amount=-40&currency=coins", "coins", 160},
      {"type=custom&amount=9&currency=notes", "coins", 200},
  };
  for (const Case& c : cases) {
    // A new player for each case keeps the cases apart: each starts from 200 coins, 10 energy and
    // no gold.
    Player player = Register();
    ASSERT_EQ(AddTransaction(player, c.fields).Code, 200) << c.fields;
    EXPECT_EQ(User(player)[c.key], c.expected) << c.fields;
  }
  Player diamonds = Register();
  AddTransaction(diamonds, "type=tapjoy&amount=5&currency=gold");
  // A credit of gold also counts towards the running total, not just the balance.
  EXPECT_EQ(User(diamonds)["totals"]["gold"], 5);
}

TEST_F(FinishedOffersTest, TestTransaction_RefusesUnusableRequests) {
  StartServer();
  Player player = Register();
  ASSERT_EQ(AddTransaction(player, "type=fyber&amount=1&transaction_id=same").Code, 200);
  EXPECT_EQ(AddTransaction(player, "type=fyber&amount=1&transaction_id=same").Code, 409);
  EXPECT_EQ(AddTransaction(player, "amount=1").Code, 400);
  EXPECT_EQ(AddTransaction(player, "type=fyber").Code, 400);
  // Only one player is registered in this test's fresh data folder, so 999 names nobody.
  EXPECT_EQ(Send("POST", "/test/transactions", "user_id=999&type=fyber&amount=1").Code, 404);
  // 200 + 1: the first request alone was booked, and the repeated id paid nothing more.
  EXPECT_EQ(User(player)["coins"], 201);
}

// Status 1350 means the reward was granted and 1351 that it was already taken. The claim pays
// through a transaction, so it shows up in the offer list.
TEST_F(FinishedOffersTest, DailyReward_GrantsOneTransactionPerUtcDay) {
  StartServer();
  Player player = Register();
  Reply claim = Api("POST", "preofferwalls/tasks", player, "type=daily_reward");
  ASSERT_EQ(claim.Code, 200);
  EXPECT_EQ(claim.Json["status"], 1350);
  EXPECT_EQ(Api("POST", "preofferwalls/tasks", player, "type=daily_reward").Json["status"], 1351);

  const json offers = Api("GET", "offer/list", player).Json["data"];
  // Two claims, one entry: the refused claim left no transaction behind.
  ASSERT_EQ(offers["transactions"].size(), 1u);
  EXPECT_EQ(offers["transactions"][0]["type"], "daily_reward");
  EXPECT_EQ(offers["transactions"][0]["amount"], 50);
  EXPECT_EQ(offers["user"]["coins"], 250);
  const json tasks = Api("GET", "activities", player).Json["data"]["daily_tasks"];
  for (const auto& task : tasks) {
    if (task["type"] == "daily_reward") {
      EXPECT_EQ(task["done"], true);
    }
  }

  // A whole day on from noon is the next UTC date, so the reward can be claimed again.
  AdvanceClock(86400);
  EXPECT_EQ(Api("POST", "preofferwalls/tasks", player, "type=daily_reward").Json["status"], 1350);
}

TEST_F(FinishedOffersTest, AppRating_PaysOnceThroughATransactionWhatTheRatingWidgetShows) {
  // Each pair is a tuning file and the coins it should pay: 25 when the file says nothing about
  // the rating, 40 when it sets that amount.
  for (const auto& [tuning, coins] :
       {std::pair<std::string, int>{"{}", 25}, {R"({"RateAppTaskCoinReward": 40})", 40}}) {
    SCOPED_TRACE(tuning);
    WriteShared("balancing.json", tuning);
    // The server has to start with the tuning just written. On the first pass none is running, so
    // the stop does nothing.
    RestartServer();
    // The data folder outlives the restart and the rating pays once per player, so each pass needs
    // a new one.
    Player player = Register();
    EXPECT_EQ(Api("POST", "preofferwalls/tasks", player, "type=app_rating").Json["status"], 1350);
    EXPECT_EQ(Api("POST", "preofferwalls/tasks", player, "type=app_rating").Json["status"], 1351);
    const json offers = Api("GET", "offer/list", player).Json["data"];
    ASSERT_EQ(offers["transactions"].size(), 1u);
    EXPECT_EQ(offers["transactions"][0]["type"], "app_rating");
    EXPECT_EQ(offers["transactions"][0]["amount"], coins);
    EXPECT_EQ(offers["user"]["coins"], 200 + coins);
    EXPECT_EQ(Api("POST", "preofferwalls/tasks", player, "type=unheard_of").Code, 400);
  }
}

// The id in the path is the inviter and the caller is the invited friend. The inviter is paid, by
// two transactions: the invite itself and the daily task it completes.
TEST_F(FinishedOffersTest, Invite_RewardsTheInviterOnceAndCompletesTheDailyInviteTask) {
  WriteShared("balancing.json", R"({"ShareInviteRewardInCoins": 70})");
  StartServer();
  Player inviter = Register("inviter");
  Player friend1 = Register("friend");
  const std::string path = "invites/" + std::to_string(inviter.Id);
  EXPECT_EQ(Api("POST", path, friend1, "type=wa").Code, 200);
  // The repeat is answered with 200 like the first, but the inviter's list below still holds a
  // single invite reward.
  EXPECT_EQ(Api("POST", path, friend1, "type=wa").Code, 200);
  // Naming oneself as the inviter is answered with 200 too and pays nothing, as the friend's empty
  // list at the end shows.
  EXPECT_EQ(Api("POST", "invites/" + std::to_string(friend1.Id), friend1, "type=wa").Code, 200);
  const json offers = Api("GET", "offer/list", inviter).Json["data"];
  ASSERT_EQ(offers["transactions"].size(), 2u);
  // "70 coins for every friend", as the invite banner says from the tuning.
  EXPECT_EQ(offers["transactions"][0]["type"], "invite_success");
  EXPECT_EQ(offers["transactions"][0]["amount"], 70);
  EXPECT_EQ(offers["transactions"][1]["type"], "daily_task");
  EXPECT_EQ(offers["transactions"][1]["sub_type"], "invite");
  EXPECT_EQ(offers["transactions"][1]["amount"], 100);
  // 200 + 70 for the invite + 100 for the daily task.
  EXPECT_EQ(offers["user"]["coins"], 370);
  EXPECT_TRUE(Api("GET", "offer/list", friend1).Json["data"]["transactions"].empty());
}

}  // namespace
}  // namespace devserver_test
