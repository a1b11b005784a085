// A returning player's converter run in `velmora play` against the devserver: a tap on the
// diamond card starts the run at the server's price, a restart in the middle restores the
// running slot from the save, a boost video shortens it past its end, and the finished slot is
// collected for the diamond the server booked.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/e2e/PlaySupport.h"

namespace {

using namespace e2e;

// The repository's authored data with a one-minute run of the first diamond card, so one video
// boost (10 minutes) ends it, and the finished-offer list asked again on every screen change.
fs::path OneMinuteConverterData(const fs::path& folder) {
  // The account starts with the coins of two runs.
  return WithStartCoins(DataWithTuning(folder,
                                       [&](nlohmann::json& tuning) {
                                         tuning["MinSecondsToUpdateOffersOnHomeScreenOpen"] = 0;
                                         tuning["DiamondCardData"][0]["DurationInMinutes"] = 1;
                                       }),
                        200);
}

TEST(ConverterEndToEndTest, ReturningPlayer_ConvertsCoinsRestartsMidRunBoostsAndCollectsADiamond) {
  TempFolder temp;
  DevServer server;
  ASSERT_TRUE(
      server.Start(temp.Path() / "devserver", 0, OneMinuteConverterData(temp.Path() / "shared")));
  const fs::path gameData = temp.Path() / "game";
  WriteReturningPlayer(gameData);
  WriteJson(temp.Path() / "settings.json", GameSettings(server.Base(), gameData));

  {
    Game game;
    ASSERT_TRUE(game.Start(temp.Path() / "settings.json", 40, true));
    ASSERT_TRUE(game.ReadUntilContains(kStartUpFinished)) << game.Output();
    game.Type("screen Bank");
    ASSERT_TRUE(game.ReadUntilContains("Slot 1: free")) << game.Output();
    // The card offers 1 diamond for 100 coins; the server books the card's price.
    game.Type("redraw");
    const size_t beforeTap = game.Lines().size();
    ASSERT_TRUE(Tap(game, "100 coins =")) << game.Output();
    ASSERT_TRUE(game.ReadUntilContains("Slot 1: converting")) << game.Output();
    // The balances row sits above the slot's, so it may belong to the drawing just read.
    ASSERT_TRUE(game.SeenSince(beforeTap, "Coins 100 ")) << game.Output();
    EXPECT_EQ(game.Quit(), 0);
  }

  Game game;
  ASSERT_TRUE(game.Start(temp.Path() / "settings.json", 50, true));
  ASSERT_TRUE(game.ReadUntilContains(kStartUpFinished)) << game.Output();
  game.Type("screen Bank");
  // The running slot comes back from the save with its time left.
  ASSERT_TRUE(game.ReadUntilContains("Slot 1: converting")) << game.Output();
  ASSERT_TRUE(game.ReadUntilContains("Diamonds in work: 1")) << game.Output();

  // The partner is first asked for a video 10 s after start-up; the boost waits for it.
  ASSERT_TRUE(game.ReadUntilContains("Fyber RequestAd RewardedVideo")) << game.Output();
  game.Type("redraw");
  ASSERT_TRUE(Tap(game, "Boost with a video")) << game.Output();
  ASSERT_TRUE(game.ReadUntilContains("Fyber StartAd RewardedVideo")) << game.Output();
  game.Type("video finish");
  ASSERT_TRUE(game.ReadUntilContains("(video watched to its end)")) << game.Output();
  // The backend's boost arrives with the finished offers of the next screen change.
  game.Type("screen HomeScreen");
  ASSERT_TRUE(game.ReadUntilContains("== Home ==")) << game.Output();
  game.Type("screen Bank");
  ASSERT_TRUE(game.ReadUntilContains("CurrencyConverterController | BoostAllConvertingSlots"))
      << game.Output();
  // The boost ends the one-minute run: the slot is collected and the diamond booked.
  ASSERT_TRUE(game.ReadUntilContains("Diamonds 1 ")) << game.Output();
  ASSERT_TRUE(game.ReadUntilContains("Slot 1: free")) << game.Output();
  // One end request; the server's balance, read on the next screen, holds the same diamond.
  EXPECT_EQ(game.Count("ServerRequest:" + server.Base() + "/api//actions"), 1u) << game.Output();
  game.Type("screen HomeScreen");
  ASSERT_TRUE(game.ReadUntilContains("\"gold\":1,")) << game.Output();
  EXPECT_EQ(game.Quit(), 0);
}

}  // namespace
