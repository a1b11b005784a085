// Converter runs, energy bought with coins or granted after offers, payouts and gift pushes.
#include "tests/devserver/DevServerFixture.h"

namespace devserver_test {
namespace {

class EconomyTest : public DevServerFixture {
 protected:
  // The tuning file's card rows: 100 coins for a run of 1, 250 for a run of 3.
  void WriteCards() {
    WriteShared("balancing.json", R"({"DiamondCardData": [
        {"Level": 0, "CoinRequirement": 100, "DiamondOutcome": 1, "DurationInMinutes": 60},
        {"Level": 1, "CoinRequirement": 250, "DiamondOutcome": 3, "DurationInMinutes": 45}]})");
  }

  void SpendEnergy(const Player& player, int points) {
    for (int i = 0; i < points; ++i) {
      Api("POST", "quiz/finishes", player,
          "category=cars&correct_question_count=0&total_question_count=10&quiz_type=Category");
    }
  }
};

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
  EXPECT_EQ(Api("POST", "actions", player, "action=earn_gold_mass_end&count=1")
                .Json["data"]["successful_actions"],
            0);

  // A second run takes the last 100 coins.
  start = Api("POST", "actions", player, "action=earn_gold_mass_start&count=1");
  EXPECT_EQ(start.Json["data"]["user"]["coins"], 0);
}

TEST_F(EconomyTest, Converter_EachBoostTakesTheTuningsMinutesOffEveryRunningSlot) {
  WriteShared("balancing.json", R"({"ConverterBoostReductionInMinutes": 20, "DiamondCardData": [
      {"Level": 1, "CoinRequirement": 250, "DiamondOutcome": 3, "DurationInMinutes": 45}]})");
  StartServer();
  Player player = Register();
  ASSERT_EQ(AddTransaction(player, "type=fyber&amount=100").Code, 200);
  ASSERT_EQ(Api("POST", "actions", player, "action=earn_gold_mass_start&count=3")
                .Json["data"]["successful_actions"],
            3);
  // Two boosts, booked as the partner's credit of boost videos: 40 of the 45 minutes.
  for (int i = 0; i < 2; ++i)
    ASSERT_EQ(AddTransaction(player, "type=fyber_boost&amount=0").Code, 200);
  AdvanceClock(4 * 60 + 59);
  EXPECT_EQ(Api("POST", "actions", player, "action=earn_gold_mass_end&count=3")
                .Json["data"]["successful_actions"],
            0);
  AdvanceClock(1);
  // An end names how many it collects at most.
  Reply end = Api("POST", "actions", player, "action=earn_gold_mass_end&count=2");
  EXPECT_EQ(end.Json["data"]["successful_actions"], 2);
  EXPECT_EQ(end.Json["data"]["active_slots"], 1);
  end = Api("POST", "actions", player, "action=earn_gold_mass_end&count=3");
  EXPECT_EQ(end.Json["data"]["successful_actions"], 1);
  EXPECT_EQ(end.Json["data"]["user"]["gold"], 3);
  // A boost with no slot running shortens nothing to come.
  ASSERT_EQ(AddTransaction(player, "type=fyber_boost&amount=0").Code, 200);
  ASSERT_EQ(AddTransaction(player, "type=fyber&amount=250").Code, 200);
  Api("POST", "actions", player, "action=earn_gold_mass_start&count=3");
  AdvanceClock(44 * 60);
  EXPECT_EQ(Api("POST", "actions", player, "action=earn_gold_mass_end&count=3")
                .Json["data"]["successful_actions"],
            0);
}

TEST_F(EconomyTest, Converter_TheRunSecondsSettingShortensEveryRun) {
  WriteCards();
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
  EXPECT_EQ(start.Json["status"], 9001);
  EXPECT_EQ(start.Json["data"]["successful_actions"], 0);
  EXPECT_EQ(start.Json["data"]["active_slots"], 0);
  EXPECT_EQ(start.Json["data"]["user"]["coins"], 200);
  EXPECT_EQ(Api("POST", "actions", player, "action=melt&count=1").Code, 400);
}

TEST_F(EconomyTest, EnergyWithCoins_FillsUpForItsPriceFromARawPutBody) {
  StartServer();
  Player player = Register();
  Reply full = Api("PUT", "user/energy", player, "package=energy_medium");
  EXPECT_EQ(full.Json["data"]["added_energy"], 0);
  EXPECT_EQ(full.Json["data"]["user"]["coins"], 200);

  SpendEnergy(player, 3);
  Reply refill = Api("PUT", "user/energy", player, "package=energy_medium");
  ASSERT_EQ(refill.Code, 200);
  EXPECT_EQ(refill.Json["data"]["added_energy"], 3);
  EXPECT_EQ(refill.Json["data"]["user"]["energy"], 10);
  EXPECT_EQ(refill.Json["data"]["user"]["coins"], 175);
}

TEST_F(EconomyTest, EnergyWithCoins_RefusedWhenCoinsAreShort) {
  StartServer();
  Player player = Register();
  AddTransaction(player, "type=custom&amount=-190");
  SpendEnergy(player, 1);
  Reply refill = Api("PUT", "user/energy", player, "package=energy_medium");
  EXPECT_EQ(refill.Json["status"], 9001);
  EXPECT_EQ(refill.Json["data"]["added_energy"], 0);
  EXPECT_EQ(refill.Json["data"]["user"]["energy"], 9);
}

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

TEST_F(EconomyTest, Payout_TakesTheDiamondsOrRefuses) {
  StartServer();
  Player player = Register();
  AddTransaction(player, "type=tapjoy&amount=10&currency=gold");
  const std::string form =
      "email=a%40b.example&type=Amazon&value=5&country_code=DE&utc_offset=3600"
      "&diamonds_to_cash=6";
  Reply paid = Api("POST", "payouts/requests", player, form);
  EXPECT_EQ(paid.Json["data"]["success"], 1);
  EXPECT_EQ(paid.Json["data"]["user"]["gold"], 4);
  Reply refused = Api("POST", "payouts/requests", player, form);
  EXPECT_EQ(refused.Json["status"], 9002);
  EXPECT_EQ(refused.Json["data"]["success"], 0);
  EXPECT_EQ(refused.Json["data"]["user"]["gold"], 4);
}

TEST_F(EconomyTest, GiftPush_PaysOncePerPushId) {
  StartServer();
  Player player = Register();
  Reply gift = Api("POST", "pushes/rewards", player, "push_id=p-1");
  EXPECT_EQ(gift.Json["data"]["currency"], "coins");
  EXPECT_EQ(gift.Json["data"]["value"], 50);
  EXPECT_EQ(gift.Json["data"]["user"]["coins"], 250);
  Reply again = Api("POST", "pushes/rewards", player, "push_id=p-1");
  EXPECT_FALSE(again.Json["data"].contains("currency"));
  EXPECT_EQ(again.Json["data"]["value"], 0);
  EXPECT_EQ(User(player)["coins"], 250);
}

TEST_F(EconomyTest, TuningValues_SetTheEnergyRulesSoBothSidesAgree) {
  WriteShared("balancing.json",
              R"({"EnergyCapStandard": 5, "EnergyRefillDurationInSeconds": 1800})");
  StartServer();
  Player player = Register();
  EXPECT_EQ(User(player)["energy"], 5);
  SpendEnergy(player, 1);
  AdvanceClock(1799);
  EXPECT_EQ(User(player)["energy"], 4);
  AdvanceClock(1);
  EXPECT_EQ(User(player)["energy"], 5);
}

}  // namespace
}  // namespace devserver_test
