// A gift push in `velmora play` against the devserver: tapped while the app is still starting,
// it is claimed once start-up has finished (once, though the push was opened twice), its reward
// banner shows, and dismissing it leaves the balance at the server's figure.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/E2eSupport.h"

namespace {

using namespace e2e;

constexpr int kStartCoins = 0;  // a new account's coins on the devserver
constexpr int kGiftCoins = 50;    // the devserver's gift

size_t IndexOf(const std::vector<std::string>& lines, const std::string& text) {
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].find(text) != std::string::npos) return i;
  return lines.size();
}

TEST(PushGiftEndToEndTest, ReturningPlayer_GiftOpenedDuringStartUpIsClaimedOnceAfterIt) {
  TempFolder temp;
  DevServer server;
  ASSERT_TRUE(server.Start(temp.Path() / "devserver"));
  const fs::path gameData = temp.Path() / "game";
  WriteReturningPlayer(gameData);
  WriteJson(temp.Path() / "settings.json", GameSettings(server.Base(), gameData));

  Game game;
  ASSERT_TRUE(game.Start(temp.Path() / "settings.json", 40, true));
  game.Type("push gift e2e-gift-1");
  game.Type("push gift e2e-gift-1");
  ASSERT_TRUE(game.ReadUntilContains("Velmora | start-up finished")) << game.Output();
  ASSERT_TRUE(game.ReadUntilContains("You earned " + std::to_string(kGiftCoins) + " coins"))
      << game.Output();

  const std::string claim = "send 'RewardedPushOpened(e2e-gift-1)' to Server!";
  EXPECT_EQ(game.Count(claim), 1u) << game.Output();
  EXPECT_LT(IndexOf(game.Lines(), "push opened"),
            IndexOf(game.Lines(), "Velmora | start-up finished"))
      << "the push must arrive while the app starts\n"
      << game.Output();
  EXPECT_LT(IndexOf(game.Lines(), "Velmora | start-up finished"), IndexOf(game.Lines(), claim))
      << game.Output();

  // The server booked the gift; the banner pays the same amount locally when it is dismissed.
  game.Type("back");
  EXPECT_TRUE(game.ReadUntilContains("Coins " + std::to_string(kStartCoins + kGiftCoins)))
      << game.Output();
  EXPECT_EQ(game.Quit(), 0);
}

}  // namespace
