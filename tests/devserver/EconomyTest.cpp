// Converter runs, energy bought with coins or granted after offers, payouts and gift pushes.
#include "tests/devserver/DevServerFixture.h"

namespace devserver_test {
namespace {

// Each test writes its tuning before StartServer and then drives one player through the HTTP
// routes. The sums below rest on what a new player holds: 200 coins, 10 energy under the default
// rules and no gold.
class EconomyTest : public DevServerFixture {
 protected:
  // The tuning file's card rows: 100 coins for a run of 1, 250 for a run of 3.
  void WriteCards() {
    WriteShared("balancing.json", R"({"DiamondCardData": [
        {"Level": 0, "CoinRequirement": 100, "DiamondOutcome": 1, "DurationInMinutes": 60},
        {"Level": 1, "CoinRequirement": 250, "DiamondOutcome": 3, "DurationInMinutes": 45}]})");
  }

  // Each posted finish costs one energy point. With no correct answers it leaves the coins alone,
  // so a caller can reckon with the balance it had before. The replies are not checked here; the
  // energy a test expects afterwards shows whether the points were spent.
  void SpendEnergy(const Player& player, int points) {
    for (int i = 0; i < points; ++i) {
      Api("POST", "quiz/finishes", player,
          "category=cars&correct_question_count=0&total_question_count=10&quiz_type=Category");
    }
  }
};

// One slot goes through its whole life: started, ended too early, collected, ended again and
// started anew. The doubled slash in some paths is deliberate: requests to "/api//actions" and
// "/api/actions" must reach the same route and the same slots.
TEST_F(EconomyTest, Converter_StartBooksTheCardsPriceAndEndCollectsOnlyOnceItsTimeHasPassed) {
  WriteCards();
  StartServer();
  Player player = Register();
  Reply start =
      Send("POST", "/api//actions", "action=earn_gold_mass_start&count=1", player.AuthKey);
  ASSERT_EQ(start.Code, 200);
  EXPECT_EQ(start.Json["status"], 200);
  EXPECT_EQ(start.Json["data"]["successful_actions"], 1);
  EXPECT_EQ(start.Json["data"]["active_slots"], 1);
  // The price is taken at the start, not at the end: 200 - 100 = 100.
  EXPECT_EQ(start.Json["data"]["user"]["coins"], 100);

  // The card's 60 minutes: an end before then collects nothing and keeps the slot converting.
  for (const int64_t step : {int64_t{0}, int64_t{59 * 60 + 59}}) {
    AdvanceClock(step);
    Reply early = Api("POST", "actions", player, "action=earn_gold_mass_end&count=1");
    EXPECT_EQ(early.Json["status"], 200);
    EXPECT_EQ(early.Json["data"]["successful_actions"], 0);
    EXPECT_EQ(early.Json["data"]["active_slots"], 1);
    EXPECT_EQ(early.Json["data"]["user"]["gold"], 0);
  }

  // Ending more than converts collects what is done, and reports none active.
  AdvanceClock(1);
  Reply end = Send("POST", "/api//actions", "action=earn_gold_mass_end&count=3", player.AuthKey);
  EXPECT_EQ(end.Json["data"]["successful_actions"], 1);
  EXPECT_EQ(end.Json["data"]["active_slots"], 0);
  EXPECT_EQ(end.Json["data"]["user"]["gold"], 1);
  EXPECT_EQ(end.Json["data"]["user"]["totals"]["gold"], 1);
  // The slot was emptied by the end before, so the same request finds nothing to collect and pays
  // no second time.
  EXPECT_EQ(Api("POST", "actions", player, "action=earn_gold_mass_end&count=1")
                .Json["data"]["successful_actions"],
            0);

  // A second run takes the last 100 coins.
  start = Api("POST", "actions", player, "action=earn_gold_mass_start&count=1");
  EXPECT_EQ(start.Json["data"]["user"]["coins"], 0);
}

// A run of 3 fills three slots that yield one diamond each, and a boost shortens all of them at
// once. The clock is stepped to just before and exactly onto the shortened end, so a boost of the
// wrong length shows up on one side or the other.
TEST_F(EconomyTest, Converter_EachBoostTakesTheTuningsMinutesOffEveryRunningSlot) {
  WriteShared("balancing.json", R"({"ConverterBoostReductionInMinutes": 20, "DiamondCardData": [
      {"Level": 1, "CoinRequirement": 250, "DiamondOutcome": 3, "DurationInMinutes": 45}]})");
  StartServer();
  Player player = Register();
  // The run costs 250 and a new player has 200 coins, so 100 are added first, which leaves 50
  // after the start.
  ASSERT_EQ(AddTransaction(player, "type=fyber&amount=100").Code, 200);
  ASSERT_EQ(Api("POST", "actions", player, "action=earn_gold_mass_start&count=3")
                .Json["data"]["successful_actions"],
            3);
  // Two boosts, booked as the partner's credit of boost videos: 40 of the 45 minutes.
  for (int i = 0; i < 2; ++i)
    ASSERT_EQ(AddTransaction(player, "type=fyber_boost&amount=0").Code, 200);
  // 45 - 2 * 20 = 5 minutes remain, which is 300 seconds; this stops at 299.
  AdvanceClock(4 * 60 + 59);
  EXPECT_EQ(Api("POST", "actions", player, "action=earn_gold_mass_end&count=3")
                .Json["data"]["successful_actions"],
            0);
  AdvanceClock(1);
  // An end names how many it collects at most.
  Reply end = Api("POST", "actions", player, "action=earn_gold_mass_end&count=2");
  EXPECT_EQ(end.Json["data"]["successful_actions"], 2);
  EXPECT_EQ(end.Json["data"]["active_slots"], 1);
  // Asking for 3 with one slot left collects that one, which brings the gold to 2 + 1 = 3.
  end = Api("POST", "actions", player, "action=earn_gold_mass_end&count=3");
  EXPECT_EQ(end.Json["data"]["successful_actions"], 1);
  EXPECT_EQ(end.Json["data"]["user"]["gold"], 3);
  // A boost with no slot running shortens nothing to come.
  ASSERT_EQ(AddTransaction(player, "type=fyber_boost&amount=0").Code, 200);
  // The 50 coins left over plus 250 pay for another run of 3.
  ASSERT_EQ(AddTransaction(player, "type=fyber&amount=250").Code, 200);
  Api("POST", "actions", player, "action=earn_gold_mass_start&count=3");
  // One minute short of the full 45. Had the idle boost been saved up, the run would have ended
  // after 25 minutes and this end would collect.
  AdvanceClock(44 * 60);
  EXPECT_EQ(Api("POST", "actions", player, "action=earn_gold_mass_end&count=3")
                .Json["data"]["successful_actions"],
            0);
}

TEST_F(EconomyTest, Converter_TheRunSecondsSettingShortensEveryRun) {
  WriteCards();
  // StartServer copies this into the server's options, so it has to be set before that call. It
  // replaces the card's 60 minutes: nothing is done after 2 seconds, and the run is done after 3.
  converterRunSeconds_ = 3;
  StartServer();
  Player player = Register();
  Api("POST", "actions", player, "action=earn_gold_mass_start&count=1");
  AdvanceClock(2);
  EXPECT_EQ(Api("POST", "actions", player, "action=earn_gold_mass_end&count=1")
                .Json["data"]["successful_actions"],
            0);
  AdvanceClock(1);
  EXPECT_EQ(Api("POST", "actions", player, "action=earn_gold_mass_end&count=1")
                .Json["data"]["successful_actions"],
            1);
}

// The cards yield 1 or 3, so a count of 2 matches neither and is not made up from smaller runs. It
// is answered with HTTP 400, and the 200 coins stay untouched.
TEST_F(EconomyTest, Converter_ARunOfASizeNoCardYieldsIsRefused) {
  WriteCards();
  StartServer();
  Player player = Register();
  Reply start = Api("POST", "actions", player, "action=earn_gold_mass_start&count=2");
  EXPECT_EQ(start.Code, 400);
  EXPECT_EQ(User(player)["coins"], 200);
}

TEST_F(EconomyTest, Converter_StartRefusedWhenCoinsAreShort) {
  WriteCards();
  StartServer();
  Player player = Register();
  // The level-1 card's run of 3 costs 250 of the 200 coins.
  Reply start = Api("POST", "actions", player, "action=earn_gold_mass_start&count=3");
  // A lack of coins is told by the status in the body, with the user block still filled in, unlike
  // an action the server does not know, which gets HTTP 400 below.
  EXPECT_EQ(start.Json["status"], 9001);
  EXPECT_EQ(start.Json["data"]["successful_actions"], 0);
  EXPECT_EQ(start.Json["data"]["active_slots"], 0);
  EXPECT_EQ(start.Json["data"]["user"]["coins"], 200);
  EXPECT_EQ(Api("POST", "actions", player, "action=melt&count=1").Code, 400);
}

// The body goes out without a form content type, as Send does for PUT, so the server has to read
// the package from the raw text.
TEST_F(EconomyTest, EnergyWithCoins_FillsUpForItsPriceFromARawPutBody) {
  StartServer();
  Player player = Register();
  // With nothing to fill, the request adds 0 and takes no coins.
  Reply full = Api("PUT", "user/energy", player, "package=energy_medium");
  EXPECT_EQ(full.Json["data"]["added_energy"], 0);
  EXPECT_EQ(full.Json["data"]["user"]["coins"], 200);

  SpendEnergy(player, 3);
  Reply refill = Api("PUT", "user/energy", player, "package=energy_medium");
  ASSERT_EQ(refill.Code, 200);
  EXPECT_EQ(refill.Json["data"]["added_energy"], 3);
  EXPECT_EQ(refill.Json["data"]["user"]["energy"], 10);
  // The refill costs 25 coins: 200 - 25 = 175.
  EXPECT_EQ(refill.Json["data"]["user"]["coins"], 175);
}

TEST_F(EconomyTest, EnergyWithCoins_RefusedWhenCoinsAreShort) {
  StartServer();
  Player player = Register();
  // Without a currency the amount is booked as coins, which leaves 10, less than the 25 a refill
  // costs.
  AddTransaction(player, "type=custom&amount=-190");
  SpendEnergy(player, 1);
  Reply refill = Api("PUT", "user/energy", player, "package=energy_medium");
  EXPECT_EQ(refill.Json["status"], 9001);
  EXPECT_EQ(refill.Json["data"]["added_energy"], 0);
  EXPECT_EQ(refill.Json["data"]["user"]["energy"], 9);
}

// Both requests answer with status 1700, so only the energy tells them apart: 10 - 4 = 6 stays as
// it is after "foo" and rises to the full 10 after "bar".
TEST_F(EconomyTest, EnergyForAFinishedOffer_FillsUpWithTheRefillStatus) {
  StartServer();
  Player player = Register();
  SpendEnergy(player, 4);
  Reply future = Api("POST", "energies/refills/offers", player, "dummy_data=foo");
  EXPECT_EQ(future.Json["status"], 1700);
  EXPECT_EQ(future.Json["data"]["user"]["energy"], 6);
  Reply done = Api("POST", "energies/refills/offers", player, "dummy_data=bar");
  EXPECT_EQ(done.Json["status"], 1700);
  EXPECT_EQ(done.Json["data"]["user"]["energy"], 10);
}

TEST_F(EconomyTest, Payout_PricedFromTheCatalogueAndOnePendingPerOption) {
  // Amazon 5 costs 8 diamonds in Germany (7.5 rounded up) and 10 in the United States; PayPal 10
  // costs 13, or 9 while a payout sale runs. A payout stays pending for an hour.
  WriteShared("balancing.json", R"({"PayoutLockDurationInMinutes": 60,
      "Payouts": [
        {"RegionCode": "DE", "PayoutDatas": [{"Type": "Amazon", "Value": 5, "DiamondsToCash": 1.5},
                                             {"Type": 3, "Value": 10, "DiamondsToCash": 1.25,
                                              "DiamondsToCashSale": 0.875}]},
        {"RegionCode": "US", "PayoutDatas": [{"Type": "Amazon", "Value": 5, "DiamondsToCash": 2}]}],
      "Sales": [{"SaleType": "Payouts", "IsReadyForSale": true}]})");
  StartServer();
  Player player = Register();
  // The diamonds are the balance the server calls gold, so this credit is what the payouts below
  // are paid from.
  AddTransaction(player, "type=tapjoy&amount=40&currency=gold");
  // The last argument is the price the caller claims. The server compares it with its own, so a
  // case can ask for an option at a wrong price.
  auto form = [](const std::string& type, int value, const std::string& country, int diamonds) {
    return "email=a%40b.example&type=" + type + "&value=" + std::to_string(value) +
           "&country_code=" + country +
           "&utc_offset=3600&diamonds_to_cash=" + std::to_string(diamonds);
  };
  struct Case {
    const char* what;
    std::string form;
    int64_t advanceSeconds;
    int status;
    int success;
    int goldAfter;
  };
  // The cases share one player and one clock, so their order matters: each goldAfter carries on
  // from the row before. The paid rows run 40 - 8 = 32, 32 - 9 = 23, 23 - 8 = 15 and 15 - 10 = 5;
  // a refused row repeats the balance. A new row in between shifts those after it.
  const Case cases[] = {
      {"a price the catalogue does not ask", form("Amazon", 5, "DE", 7), 0, 9999, 0, 40},
      {"another region's price", form("Amazon", 5, "DE", 10), 0, 9999, 0, 40},
      {"an option the catalogue lacks", form("Amazon", 7, "DE", 8), 0, 9999, 0, 40},
      {"the catalogue's price", form("Amazon", 5, "DE", 8), 0, 200, 1, 32},
      {"the same option while it is pending", form("Amazon", 5, "DE", 8), 0, 9999, 0, 32},
      {"the same option of another region while pending", form("Amazon", 5, "US", 10), 0, 9999, 0,
       32},
      {"another option, at its sale price", form("PayPal", 10, "DE", 9), 0, 200, 1, 23},
      {"the same option once no longer pending", form("Amazon", 5, "DE", 8), 3600, 200, 1, 15},
      {"the region's own price", form("Amazon", 5, "US", 10), 3600, 200, 1, 5},
      {"more than the diamonds held", form("Amazon", 5, "US", 10), 3600, 9002, 0, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A step of 3600 seconds equals the 60-minute lock, so earlier payouts no longer stand in the
    // way. In the last row this leaves the missing diamonds, 10 asked of 5 held, as the reason for
    // 9002.
    AdvanceClock(c.advanceSeconds);
    Reply reply = Api("POST", "payouts/requests", player, c.form);
    // A refused payout is still HTTP 200; the refusal is in the status and success fields.
    ASSERT_EQ(reply.Code, 200);
    EXPECT_EQ(reply.Json["status"], c.status);
    EXPECT_EQ(reply.Json["data"]["success"], c.success);
    EXPECT_EQ(reply.Json["data"]["user"]["gold"], c.goldAfter);
    // A second request reads the balance again, so the figure in the payout's answer has to match
    // what the server keeps.
    EXPECT_EQ(User(player)["gold"], c.goldAfter);
  }
}

// The tuning lists no sale, so the price is 10 * 1.25 = 12.5, rounded up to 13, and the 9 offered
// is refused although 40 diamonds would cover it.
TEST_F(EconomyTest, Payout_WithoutAPayoutSaleTheSalePriceIsRefused) {
  WriteShared("balancing.json", R"({"Payouts": [{"RegionCode": "DE", "PayoutDatas": [
      {"Type": "PayPal", "Value": 10, "DiamondsToCash": 1.25, "DiamondsToCashSale": 0.875}]}]})");
  StartServer();
  Player player = Register();
  AddTransaction(player, "type=tapjoy&amount=40&currency=gold");
  Reply sale = Api("POST", "payouts/requests", player,
                   "email=a%40b.example&type=PayPal&value=10&country_code=DE&diamonds_to_cash=9");
  EXPECT_EQ(sale.Json["data"]["success"], 0);
  EXPECT_EQ(User(player)["gold"], 40);
}

TEST_F(EconomyTest, GiftPush_PaysOncePerPushId) {
  StartServer();
  Player player = Register();
  Reply gift = Api("POST", "pushes/rewards", player, "push_id=p-1");
  EXPECT_EQ(gift.Json["data"]["currency"], "coins");
  EXPECT_EQ(gift.Json["data"]["value"], 50);
  EXPECT_EQ(gift.Json["data"]["user"]["coins"], 250);
  Reply again = Api("POST", "pushes/rewards", player, "push_id=p-1");
  // A repeated push is told by the missing currency and a value of 0; the coins stay at 200 + 50 =
  // 250.
  EXPECT_FALSE(again.Json["data"].contains("currency"));
  EXPECT_EQ(again.Json["data"]["value"], 0);
  EXPECT_EQ(User(player)["coins"], 250);
}

TEST_F(EconomyTest, TuningValues_SetTheEnergyRulesSoBothSidesAgree) {
  WriteShared("balancing.json",
              R"({"EnergyCapStandard": 5, "EnergyRefillDurationInSeconds": 1800})");
  StartServer();
  Player player = Register();
  // A new player starts with the tuned cap of 5, not the default 10.
  EXPECT_EQ(User(player)["energy"], 5);
  SpendEnergy(player, 1);
  // One second short of the 1800 a point takes, so the energy is still 5 - 1 = 4; the next second
  // brings the point back.
  AdvanceClock(1799);
  EXPECT_EQ(User(player)["energy"], 4);
  AdvanceClock(1);
  EXPECT_EQ(User(player)["energy"], 5);
}

}  // namespace
}  // namespace devserver_test
