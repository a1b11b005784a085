// The earn-coins screen in `velmora play` against the devserver, driven by what the terminal
// shows: the partner walls and app entries of the tuning values, an app entry whose dialog opens
// its link with the player's id, the rating task whose taken report hides it and whose coins
// arrive with the next finished-offer answer, and the invite panel sharing the player's link.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/e2e/PlaySupport.h"

namespace {

using namespace e2e;

// The repository's authored data with the finished-offer poll on every screen change, so the
// rating's coins arrive on the next one.
fs::path SharedDataWithEveryScreenPolling(const fs::path& folder) {
  fs::copy(VELMORA_DATA_DIR, folder, fs::copy_options::recursive);
  std::ifstream in(folder / "balancing.json");
  nlohmann::json tuning = nlohmann::json::parse(in);
  in.close();
  tuning["MinSecondsToUpdateOffersOnHomeScreenOpen"] = 0;
  WriteJson(folder / "balancing.json", tuning);
  return folder;
}

// Taps the first button drawn from now on whose label is exactly that text.
bool TapExactly(Game& game, const std::string& label) {
  int number = 0;
  game.ReadUntil([&](const std::string& line) {
    const DrawnButton button = ParseButton(line);
    if (button.number > 0 && button.label == label) number = button.number;
    return number > 0;
  });
  if (number == 0) return false;
  game.Type(std::to_string(number));
  return true;
}

// Taps the button of an already read drawing whose label starts with the text.
bool TapIn(Game& game, const std::vector<std::string>& drawing, const std::string& label) {
  for (const auto& line : drawing) {
    const DrawnButton button = ParseButton(line);
    if (button.number > 0 && button.label.rfind(label, 0) == 0) {
      game.Type(std::to_string(button.number));
      return true;
    }
  }
  return false;
}

bool HasLineStartingWith(const std::vector<std::string>& lines, const std::string& text) {
  for (const auto& line : lines)
    if (ParseButton(line).label.rfind(text, 0) == 0) return true;
  return false;
}

TEST(EarnCoinsEndToEndTest,
     ReturningPlayer_OpensWallsAndAppLinksRatesTheAppAndSharesTheInviteLink) {
  // A failed wait leaves the game gone; writing "quit" to it must not end the test program.
  ::signal(SIGPIPE, SIG_IGN);
  TempFolder temp;
  DevServer server;
  ASSERT_TRUE(server.Start(temp.Path() / "devserver", 0,
                           SharedDataWithEveryScreenPolling(temp.Path() / "shared")));
  const fs::path gameData = temp.Path() / "game";
  WriteReturningPlayer(gameData);
  WriteJson(temp.Path() / "settings.json", GameSettings(server.Base(), gameData));

  Game game;
  ASSERT_TRUE(game.Start(temp.Path() / "settings.json", 50, true));
  ASSERT_TRUE(game.ReadUntilContains("Register done!")) << game.Output();
  ASSERT_TRUE(game.ReadUntilContains(kHomeScreenOpened)) << game.Output();

  ASSERT_TRUE(TapExactly(game, "Earn")) << game.Output();
  const std::vector<std::string> screen = NextDrawing(game, "Earn coins");
  // The entries the tuning values list for Android whose partner is ready, walls with their
  // reward texts as written.
  EXPECT_TRUE(HasLineStartingWith(screen, "Partner offers >+1000")) << game.Output();
  EXPECT_TRUE(HasLineStartingWith(screen, "Tapjoy offers >800")) << game.Output();
  EXPECT_TRUE(HasLineStartingWith(screen, "Tavrin")) << game.Output();
  EXPECT_TRUE(HasLineStartingWith(screen, "Rate the app +25")) << game.Output();

  // A wall opens at once.
  ASSERT_TRUE(TapIn(game, screen, "Tapjoy offers")) << game.Output();
  ASSERT_TRUE(game.ReadUntilContains("PartnerSdk | Tapjoy ShowContent PlacementOfferwall"))
      << game.Output();

  // An app entry opens its dialog; its call to action opens the link with the player's id.
  ASSERT_TRUE(TapIn(game, screen, "Tavrin")) << game.Output();
  ASSERT_TRUE(game.ReadUntilContains("-- Earn coins with an app --")) << game.Output();
  ASSERT_TRUE(Tap(game, "Get coins")) << game.Output();
  std::string userId;
  const std::string opened = "Opening https://app.adjust.com/tavrin-velmora?label=";
  ASSERT_TRUE(ReadAfter(game, opened, userId)) << game.Output();
  ASSERT_FALSE(userId.empty());

  // The rating task: its taken report hides it, its coins come with the next finished offers and
  // reach the balance when their banner is dismissed.
  ASSERT_TRUE(TapIn(game, screen, "Rate the app")) << game.Output();
  ASSERT_TRUE(game.ReadUntilContains("-- Enjoying Velmora? --")) << game.Output();
  ASSERT_TRUE(Tap(game, "Rate now")) << game.Output();
  ASSERT_TRUE(game.ReadUntilContains("NativePlugin | Opening the rating page https://"))
      << game.Output();
  ASSERT_TRUE(game.ReadUntilContains("ServerRequest:")) << game.Output();
  ASSERT_TRUE(TapIn(game, screen, "Home")) << game.Output();
  ASSERT_TRUE(game.ReadUntilContains("Thanks for rating")) << game.Output();
  ASSERT_TRUE(Tap(game, "Close")) << game.Output();
  // The "+25" the task showed is what the server booked.
  ASSERT_TRUE(game.ReadUntilContains("Coins 25")) << game.Output();
  ASSERT_TRUE(TapExactly(game, "Earn")) << game.Output();
  const std::vector<std::string> after = NextDrawing(game, "Earn coins");
  EXPECT_TRUE(HasLineStartingWith(after, "Partner offers")) << game.Output();
  EXPECT_FALSE(HasLineStartingWith(after, "Rate the app")) << game.Output();

  // The invite panel shares the player's link.
  ASSERT_TRUE(TapIn(game, after, "Invite friends")) << game.Output();
  ASSERT_TRUE(game.ReadUntilContains("0 of 10 friends invited")) << game.Output();
  ASSERT_TRUE(Tap(game, "Share on WhatsApp")) << game.Output();
  ASSERT_TRUE(
      game.ReadUntilContains("NativePlugin | Share to 'com.whatsapp': Play Velmora with me"))
      << game.Output();
  EXPECT_TRUE(game.Contains("https://velmora.ondrel.com/invite/wa/" + userId)) << game.Output();
  EXPECT_EQ(game.Quit(), 0);
}

}  // namespace
