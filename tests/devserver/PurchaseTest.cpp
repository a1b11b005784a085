// Category purchases: prices from the quiz content, booking, refusals, the free picks of the
// first-run tutorial.
#include "tests/devserver/DevServerFixture.h"

namespace devserver_test {
namespace {

// Buys quiz categories through the API and checks the result, the balance and the list of owned
// categories. SetUp adds one more priced category before a test starts the server. Most tests then
// take their player from Veteran, because a player still in the tutorial pays nothing, and send
// the purchase with Buy. The expected balances follow from the 200 coins and 0 gold such a player
// holds.
class PurchaseTest : public DevServerFixture {
 protected:
  void SetUp() override {
    DevServerFixture::SetUp();
    // Planes cost 150 coins, more than the 100 left after buying cars, which is what the
    // short-balance test relies on.
    WriteShared("content/more/planes.json",
                R"({"en": {"categories": {"planes": {"name": "Planes", "price": "150"}}}})");
  }

  // A player past the tutorial: one quiz outside the tutorial category was left.
  Player Veteran() {
    Player player = Register();
    Reply abort = Api("POST", "quiz/finishes/aborts", player,
                      "category=animals&correct_question_count=0&total_question_count=0"
                      "&quiz_type=Category");
    EXPECT_EQ(abort.Code, 200);
    return player;
  }

  Reply Buy(const Player& player, const std::string& category) {
    return Api("POST", "quiz/categories", player, "category=" + category);
  }
};

TEST_F(PurchaseTest, Purchase_BooksThePriceAndListsTheCategory) {
  StartServer();
  Player player = Veteran();
  Reply reply = Buy(player, "cars");
  ASSERT_EQ(reply.Code, 200);
  EXPECT_EQ(reply.Json["status"], 1200);
  // The parentheses around the json value keep the commas inside its braces from splitting the
  // macro's arguments.
  EXPECT_EQ(reply.Json["data"]["category"], (json{{"id", "cars"}, {"result", "success"}}));
  // Cars cost 100 coins, so 200 - 100 = 100 remain.
  EXPECT_EQ(reply.Json["data"]["user"]["coins"], 100);
  EXPECT_EQ(Api("GET", "quiz/categories", player).Json["data"]["categories"], (json{"cars"}));
}

TEST_F(PurchaseTest, Purchase_RefusedWhenTheBalanceIsShort) {
  StartServer();
  Player player = Veteran();
  ASSERT_EQ(Buy(player, "cars").Json["data"]["user"]["coins"], 100);
  struct Case {
    const char* category;
    int status;
  };
  // With 100 coins and 0 gold left, planes fail with 9001 for lack of coins and gems with 9002 for
  // lack of gold. Both refusals still answer HTTP 200, so the outcome has to be read from the JSON
  // status.
  const Case cases[] = {{"planes", 9001}, {"gems", 9002}};
  for (const Case& c : cases) {
    Reply reply = Buy(player, c.category);
    ASSERT_EQ(reply.Code, 200) << c.category;
    EXPECT_EQ(reply.Json["status"], c.status) << c.category;
    EXPECT_EQ(reply.Json["data"]["category"]["result"], "fail") << c.category;
    EXPECT_EQ(reply.Json["data"]["user"]["coins"], 100) << c.category;
    EXPECT_EQ(reply.Json["data"]["user"]["gold"], 0) << c.category;
  }
  EXPECT_EQ(Api("GET", "quiz/categories", player).Json["data"]["categories"], (json{"cars"}));
}

TEST_F(PurchaseTest, Purchase_InDiamondsBooksDiamonds) {
  StartServer();
  Player player = Veteran();
  ASSERT_EQ(AddTransaction(player, "type=custom&amount=7&currency=gold").Code, 200);
  Reply reply = Buy(player, "gems");
  EXPECT_EQ(reply.Json["status"], 1200);
  // Gems cost 5 gold: 7 - 5 = 2, while the coins stay untouched.
  EXPECT_EQ(reply.Json["data"]["user"]["gold"], 2);
  EXPECT_EQ(reply.Json["data"]["user"]["coins"], 200);
}

TEST_F(PurchaseTest, Purchase_OfAnOwnedOrFreeCategoryChargesNothing) {
  StartServer();
  Player player = Veteran();
  Buy(player, "cars");
  // The first purchase left 100 coins, so a second charge would show here as 0.
  Reply again = Buy(player, "cars");
  EXPECT_EQ(again.Json["status"], 1200);
  EXPECT_EQ(again.Json["data"]["user"]["coins"], 100);
  Reply free = Buy(player, "animals");
  EXPECT_EQ(free.Json["data"]["category"]["result"], "success");
  EXPECT_EQ(free.Json["data"]["user"]["coins"], 100);
}

TEST_F(PurchaseTest, Purchase_OfACategoryTheContentLacksIsRefused) {
  StartServer();
  Player player = Veteran();
  Reply reply = Buy(player, "dinosaurs");
  EXPECT_EQ(reply.Json["status"], 1201);
  EXPECT_EQ(reply.Json["data"]["category"], (json{{"id", "dinosaurs"}, {"result", "fail"}}));
  // An empty id is refused as a bad request with HTTP 400, not with the 1201 status an unknown id
  // gets.
  EXPECT_EQ(Buy(player, "").Code, 400);
}

TEST_F(PurchaseTest, Purchase_DuringTheTutorialIsFree) {
  StartServer();
  Player player = Register();
  // The tutorial quiz itself does not end the free picks.
  Api("POST", "quiz/finishes", player,
      "category=tutorial&correct_question_count=3&total_question_count=3&quiz_type=Category");
  // Read after the tutorial quiz, whose right answers pay coins, so that the comparison below
  // covers the purchases alone.
  int coins = User(player)["coins"].get<int>();
  for (const char* category : {"cars", "planes", "gems"}) {
    Reply reply = Buy(player, category);
    EXPECT_EQ(reply.Json["data"]["category"]["result"], "success") << category;
  }
  json user = User(player);
  EXPECT_EQ(user["coins"], coins);
  EXPECT_EQ(user["gold"], 0);
  // Free picks are recorded as owned, just like paid ones.
  EXPECT_EQ(Api("GET", "quiz/categories", player).Json["data"]["categories"].size(), 3u);
}

TEST_F(PurchaseTest, Purchase_WithoutQuizContentAnyIdCostsTheDefaultPrice) {
  // Removes the whole content tree, including the planes file from SetUp, before the server
  // starts.
  fs::remove_all(sharedDir_ / "content");
  StartServer();
  Player player = Veteran();
  Reply reply = Buy(player, "anything");
  EXPECT_EQ(reply.Json["status"], 1200);
  // The default price is 100 coins: 200 - 100 = 100.
  EXPECT_EQ(reply.Json["data"]["user"]["coins"], 100);
}

}  // namespace
}  // namespace devserver_test
