// A returning player's session in `velmora play` against the devserver: the daily reward is
// offered, claimed once and booked; on the energy screen a partner video watched to its end
// adds the server's energy and one closed early adds none.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "tests/e2e/PlaySupport.h"

namespace {

using namespace e2e;

// The repository's authored data with the finished-offer list asked again on every screen
// change, so a video the partner credited shows on the next screen.
fs::path PollingData(const fs::path& folder) {
  return DataWithTuning(folder, [&](nlohmann::json& tuning) {
    tuning["MinSecondsToUpdateOffersOnHomeScreenOpen"] = 0;
  });
}

TEST(EnergyAndDailyRewardEndToEndTest, ReturningPlayer_ClaimsTheDailyRewardOnceAndWatchesVideosForEnergy) {
  TempFolder temp;
  DevServer server;
  ASSERT_TRUE(server.Start(temp.Path() / "devserver", 0, PollingData(temp.Path() / "shared")));
  const fs::path gameData = temp.Path() / "game";
  WriteReturningPlayer(gameData);
  WriteJson(temp.Path() / "settings.json", GameSettings(server.Base(), gameData));

  Game game;
  ASSERT_TRUE(game.Start(temp.Path() / "settings.json", 50, true));
  ASSERT_TRUE(game.ReadUntilContains("Coins 0")) << game.Output();
  ASSERT_TRUE(game.ReadUntilContains(kStartUpFinished)) << game.Output();
  game.Type("redraw");

  // The gift is shown with its coins held back, and booked by the claim.
  ASSERT_TRUE(Tap(game, "Daily reward")) << game.Output();
  ASSERT_TRUE(game.ReadUntilContains("+50")) << game.Output();
  // The partner is first asked for a video 10 s after start-up; the claim's video wait follows.
  ASSERT_TRUE(game.ReadUntilContains("Fyber RequestAd RewardedVideo")) << game.Output();
  game.Type("redraw");
  ASSERT_TRUE(Tap(game, "Collect")) << game.Output();
  ASSERT_TRUE(game.ReadUntilContains("Coins 50")) << game.Output();
  // The video offered after the claim is closed early.
  ASSERT_TRUE(game.ReadUntilContains("Fyber StartAd RewardedVideo")) << game.Output();
  game.Type("video abort");
  ASSERT_TRUE(game.ReadUntilContains("(video closed early)")) << game.Output();
  // A second request the same day is refused by the backend and shows nothing.
  ASSERT_TRUE(Tap(game, "Daily reward")) << game.Output();
  ASSERT_TRUE(game.ReadUntilContains("ServerRequest:" + server.Base() + "/api/preofferwalls/tasks")) << game.Output();

  game.Type("screen Energy");
  ASSERT_TRUE(game.ReadUntilContains("== Energy ==")) << game.Output();
  ASSERT_TRUE(Tap(game, "Watch a video for energy")) << game.Output();
  ASSERT_TRUE(game.ReadUntilContains("Fyber StartAd RewardedVideo")) << game.Output();
  game.Type("video finish");
  ASSERT_TRUE(game.ReadUntilContains("(video watched to its end)")) << game.Output();
  // The partner credits the backend beside the app's own poll; a screen change asks again.
  game.Type("screen HomeScreen");
  ASSERT_TRUE(game.ReadUntilContains("== Home ==")) << game.Output();
  game.Type("screen Energy");
  // The energy video is the day's video task: it pays the task's one energy point, no more.
  ASSERT_TRUE(game.ReadUntilContains("You got 1 energy.")) << game.Output();
  ASSERT_TRUE(game.ReadUntilContains("6/5")) << game.Output();

  game.Type("redraw");
  ASSERT_TRUE(Tap(game, "Watch a video for energy")) << game.Output();
  ASSERT_TRUE(game.ReadUntilContains("Fyber StartAd RewardedVideo")) << game.Output();
  game.Type("video abort");
  ASSERT_TRUE(game.ReadUntilContains("(video closed early)")) << game.Output();
  ASSERT_TRUE(game.ReadUntilContains("\"energy\":6")) << "the server booked nothing for it\n"
                                                      << game.Output();
  EXPECT_EQ(game.Quit(), 0);
  EXPECT_EQ(game.Count("ReceivedFinishedOffers: daily_reward"), 1u) << game.Output();
}

}  // namespace
