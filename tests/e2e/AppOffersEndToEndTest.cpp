// The app-install offers in `velmora play` against the devserver's partner feed stand-ins: the
// earn-coins screen lists offers of both feeds (their twins and the incomplete ones left out),
// and confirming an offer's dialog opens its link with the player's id and takes its card away.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/e2e/PlaySupport.h"

namespace {

using namespace e2e;

constexpr const char* kFeedKey = "5f2b9c0e7a4d1836b0c9e2f47a15d3c8e6b0a9f1";
constexpr const char* kPlacementKey = "7c1e4a9b2d5f8e0a3c6b9d2e5f8a1b4c";

int ButtonStartingWith(const std::vector<std::string>& drawing, const std::string& label) {
  for (const auto& line : drawing) {
    const DrawnButton button = ParseButton(line);
    if (button.number > 0 && button.label.rfind(label, 0) == 0) return button.number;
  }
  return 0;
}

TEST(AppOffersEndToEndTest, ReturningPlayer_SeesOffersOfBothFeedsAndStartingOneOpensItsLink) {
  ::signal(SIGPIPE, SIG_IGN);
  TempFolder temp;
  DevServer server;
  // The devserver reads its feed key from the environment, as scripts/run hands it over.
  ::setenv("VELMORA_FEED_KEY", kFeedKey, 1);
  ASSERT_TRUE(server.Start(temp.Path() / "devserver"));
  ::unsetenv("VELMORA_FEED_KEY");
  const fs::path gameData = temp.Path() / "game";
  WriteReturningPlayer(gameData);
  nlohmann::json settings = GameSettings(server.Base(), gameData);
  settings["fyberFeedUrl"] = server.Base() + "/fyber";
  settings["fyberApiKey"] = kFeedKey;
  settings["ayetFeedUrl"] = server.Base() + "/ayet";
  settings["ayetPlacementKey"] = kPlacementKey;
  settings["publicIpEchoUrl"] = server.Base() + "/ip";
  WriteJson(temp.Path() / "settings.json", settings);

  Game game;
  ASSERT_TRUE(game.Start(temp.Path() / "settings.json", 50, true));
  ASSERT_TRUE(game.ReadUntilContains(kHomeScreenOpened)) << game.Output();
  // Both feeds have answered once the merged list holds the second feed's offer too; the home
  // screen drawn meanwhile has the way to the earn-coins screen.
  int earn = 0;
  ASSERT_TRUE(game.ReadUntil([&](const std::string& line) {
    if (const DrawnButton button = ParseButton(line); button.label == "Earn") earn = button.number;
    return line.find("AppOfferController | 5 app offers listed") != std::string::npos;
  })) << game.Output();
  ASSERT_GT(earn, 0) << game.Output();
  game.Type(std::to_string(earn));
  std::vector<std::string> screen = NextDrawing(game, "Earn coins");
  // The main feed's download offers in its order, then the second feed's; the second feed's
  // twin of a main-feed app, a trial subscription and a zero payout are left out.
  std::vector<std::string> cards;
  for (const char* title : {"Brickfold Heroes", "Tile Garden", "Star Hopper", "Puzzle Peak", "Merge Town",
                            "Brickfold Rally", "Credit Builder", "Coin Quest"}) {
    if (ButtonStartingWith(screen, title) > 0) cards.push_back(title);
  }
  EXPECT_EQ(cards, (std::vector<std::string>{"Brickfold Heroes", "Tile Garden", "Star Hopper", "Puzzle Peak",
                                             "Merge Town"}))
      << game.Output();

  // The second feed's offer: its dialog's call to action opens its link with the player's id.
  const int mergeTown = ButtonStartingWith(screen, "Merge Town");
  ASSERT_GT(mergeTown, 0) << game.Output();
  game.Type(std::to_string(mergeTown));
  ASSERT_TRUE(game.ReadUntilContains("-- Earn coins with an app --")) << game.Output();
  ASSERT_TRUE(Tap(game, "Get coins")) << game.Output();
  std::string userId;
  const std::string opened = "Opening https://track.ayet.example/click?o=40022&user_id=";
  ASSERT_TRUE(ReadAfter(game, opened, userId)) << game.Output();
  ASSERT_FALSE(userId.empty());
  EXPECT_NE(userId, "-9999");

  // The started offer's card is gone; a main-feed offer opens its own link for the same player.
  screen = NextDrawing(game, "Earn coins");
  EXPECT_EQ(ButtonStartingWith(screen, "Merge Town"), 0) << game.Output();
  const int brickfold = ButtonStartingWith(screen, "Brickfold Heroes");
  ASSERT_GT(brickfold, 0) << game.Output();
  game.Type(std::to_string(brickfold));
  ASSERT_TRUE(Tap(game, "Get coins")) << game.Output();
  ASSERT_TRUE(game.ReadUntilContains("Opening https://offers.fyber.example/click?offer=1200034567&uid=" + userId))
      << game.Output();
  EXPECT_EQ(game.Quit(), 0);
}

}  // namespace
