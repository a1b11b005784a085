// A returning player cashes diamonds out in `velmora play` against the devserver: with too few
// diamonds the vouchers tab shows the missed offer's hint and a tap tells the missing diamonds;
// with enough, the typed e-mail unlocks the request only when valid, the payout shows pending
// and the diamonds follow the server's figure.
#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/e2e/PlaySupport.h"

namespace {

using namespace e2e;

// The repository's data with a catalogue of its own for the player's "en-US" and the
// finished-offer list asked again on every screen change.
fs::path PayoutData(const fs::path& folder) {
  return DataWithTuning(folder, [&](nlohmann::json& tuning) {
    tuning["MinSecondsToUpdateOffersOnHomeScreenOpen"] = 0;
    auto option = [](int value, bool missed) {
      return nlohmann::json{{"Name", "Amazon"},      {"Type", "Amazon"},   {"Value", value},
                            {"DiamondsToCash", 100}, {"IsMissed", missed}, {"CurrencySymbol", "$"}};
    };
    // A player past the first-time level does not see the first missed offer; the second shows.
    tuning["Payouts"] = nlohmann::json::array(
        {{{"LanguageCode", "en-US"},
          {"RegionCode", "US"},
          {"PayoutDatas", {option(5, false), option(10, true), option(15, true)}}}});
  });
}

// The drawing's line of a button that cannot be tapped: its label with no number.
bool DrawsUntappable(Game& game, const std::string& label) {
  return game.ReadUntil([&](const std::string& line) { return line == label; });
}

TEST(PayoutEndToEndTest, ReturningPlayer_CashesOutWithATypedAddressAndSeesThePayoutPending) {
  TempFolder temp;
  DevServer server;
  ASSERT_TRUE(server.Start(temp.Path() / "devserver", 0, PayoutData(temp.Path() / "shared")));
  const fs::path gameData = temp.Path() / "game";
  WriteReturningPlayer(gameData);
  WriteJson(temp.Path() / "settings.json", GameSettings(server.Base(), gameData));

  Game game;
  ASSERT_TRUE(game.Start(temp.Path() / "settings.json", 55, true));
  ASSERT_TRUE(game.ReadUntilContains(kStartUpFinished)) << game.Output();

  // Too few diamonds: the missed offer's hint, and a tap on a voucher tells what is missing.
  // The lines are read in the order they are drawn: the 5$ voucher comes above the missed one.
  game.Type("screen Bank Bank_Vouchers");
  ASSERT_TRUE(Tap(game, "5$ voucher")) << game.Output();
  ASSERT_TRUE(
      game.ReadUntilContains("15$ voucher 1500 Diamonds Missed offer Just 20 more quizzes to your next payout!"))
      << game.Output();
  EXPECT_FALSE(game.Contains("10$ voucher")) << game.Output();
  ASSERT_TRUE(game.ReadUntilContains("-- You need 500 more diamonds --")) << game.Output();
  game.Type("back");

  // The partner network credits 600 diamonds; the next screen change brings them.
  httplib::Client client("127.0.0.1", server.Port());
  auto credited = client.Post("/test/transactions", "user_id=1&type=test&amount=600&currency=gold",
                              "application/x-www-form-urlencoded");
  ASSERT_TRUE(credited && credited->status == 200) << (credited ? credited->body : "no answer");
  game.Type("screen HomeScreen");
  game.Type("screen Bank Bank_Vouchers");
  ASSERT_TRUE(game.ReadUntilContains("Coins 0 · Diamonds 600")) << game.Output();

  ASSERT_TRUE(Tap(game, "5$ voucher")) << game.Output();
  ASSERT_TRUE(game.ReadUntilContains("-- Your email address --")) << game.Output();
  ASSERT_TRUE(Tap(game, "[ ] I accept")) << game.Output();
  // A plain line fills the dialog's one field; an invalid address keeps the button locked.
  game.Type("player@example");
  ASSERT_TRUE(game.ReadUntilContains("<player@example>")) << game.Output();
  ASSERT_TRUE(DrawsUntappable(game, "Send")) << game.Output();
  game.Type("player@example.com");
  ASSERT_TRUE(Tap(game, "Send")) << game.Output();
  ASSERT_TRUE(game.ReadUntilContains("-- Payout requested! --")) << game.Output();
  ASSERT_TRUE(game.ReadUntilContains("5$ voucher from Amazon")) << game.Output();
  game.Type("back");
  // The drawing after the dialog closes shows the new balance above the voucher's new state.
  ASSERT_TRUE(game.ReadUntilContains("Coins 0 · Diamonds 100")) << game.Output();
  ASSERT_TRUE(game.ReadUntilContains("Payout in progress We are preparing your voucher."))
      << game.Output();

  // The server's figure arrives with the next finished-offer answer and agrees.
  game.Type("screen HomeScreen");
  ASSERT_TRUE(game.ReadUntilContains("\"gold\":100")) << game.Output();
  game.Type("screen Bank Bank_Vouchers");
  ASSERT_TRUE(game.ReadUntilContains("Payout in progress")) << game.Output();
  EXPECT_EQ(game.Quit(), 0);
  EXPECT_EQ(game.Count("ServerRequest:" + server.Base() + "/api/payouts/requests"), 1u)
      << game.Output();
}

}  // namespace
