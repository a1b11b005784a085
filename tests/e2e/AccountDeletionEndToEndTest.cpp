// A player's account deletion in `velmora play` against the devserver, driven by what the
// terminal shows: the profile with its statistics and user id, the sound switch off and on, the
// confirmed deletion with the busy spinner, and the fresh start at the legal screen afterwards;
// and an account deleted while the game did not hear of it.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "tests/e2e/PlaySupport.h"

namespace {

using namespace e2e;

// The account record the game keeps in protected storage, as last written.
nlohmann::json AccountRecord(const fs::path& gameData) {
  std::ifstream in(gameData / "secure.json");
  const nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
  if (root.is_discarded() || !root.contains("state")) return {};
  return nlohmann::json::parse(root["state"].get<std::string>(), nullptr, false);
}

// Pausing saves the game, as a phone app does when it goes to the background; waits until the
// saved account record passes the test.
nlohmann::json SavedAccountRecord(Game& game, const fs::path& gameData,
                                  const std::function<bool(const nlohmann::json&)>& test) {
  for (int i = 0; i < 100; ++i) {
    game.Type("pause");
    game.Type("resume");
    game.Type("redraw");
    game.ReadUntil([](const std::string& l) { return l.rfind("----", 0) == 0; });
    const nlohmann::json record = AccountRecord(gameData);
    if (!record.is_discarded() && record.is_object() && test(record)) return record;
  }
  return {};
}

bool SavedSoundMuted(Game& game, const fs::path& gameData, bool muted) {
  const nlohmann::json record = SavedAccountRecord(game, gameData, [muted](const nlohmann::json& r) {
    return r.contains("IsSoundMutedByUser") && r["IsSoundMutedByUser"] == muted;
  });
  game.Type("redraw");
  return !record.empty();
}

int StatusWithAuthKey(const DevServer& server, const std::string& authKey) {
  httplib::Client client("127.0.0.1", server.Port());
  auto answer = client.Get("/api/quiz/categories", {{"auth-key", authKey}});
  return answer ? answer->status : -1;
}

TEST(AccountDeletionEndToEndTest, ReturningPlayer_DeletesTheAccountFromSettingsAndStartsAfreshAtTheLegalScreen) {
  TempFolder temp;
  DevServer server;
  ASSERT_TRUE(server.Start(temp.Path() / "devserver"));
  const fs::path gameData = temp.Path() / "game";
  WriteReturningPlayer(gameData);
  WriteJson(temp.Path() / "settings.json", GameSettings(server.Base(), gameData));

  Game game;
  ASSERT_TRUE(game.Start(temp.Path() / "settings.json", 50, true));
  ASSERT_TRUE(game.ReadUntilContains("Register done!")) << game.Output();
  ASSERT_TRUE(game.ReadUntilContains(kHomeScreenOpened)) << game.Output();

  ASSERT_TRUE(Tap(game, "Profile")) << game.Output();
  ASSERT_TRUE(game.ReadUntilContains("Your user ID")) << game.Output();
  ASSERT_TRUE(game.ReadUntilContains("Your statistics")) << game.Output();
  ASSERT_TRUE(game.ReadUntilContains("Right answers")) << game.Output();
  const nlohmann::json account = SavedAccountRecord(
      game, gameData, [](const nlohmann::json& r) { return r.value("user_id_from_server", 0) > 0; });
  ASSERT_TRUE(account.contains("user_id_from_server")) << game.Output();
  const int userId = account["user_id_from_server"].get<int>();
  const std::string authKey = "auth-" + std::to_string(userId) + "-" + account["password"].get<std::string>();
  ASSERT_GT(userId, 0);
  EXPECT_TRUE(game.Contains(std::to_string(userId))) << "the profile shows the user id";
  EXPECT_EQ(StatusWithAuthKey(server, authKey), 200);

  ASSERT_TRUE(Tap(game, "Settings")) << game.Output();
  ASSERT_TRUE(Tap(game, "Sound On")) << game.Output();
  ASSERT_TRUE(game.ReadUntilContains("Sound Off")) << game.Output();
  // The switch applies its state once its slide has finished.
  ASSERT_TRUE(game.ReadUntilContains("UISettingsButton | ToggleAudio switched off")) << game.Output();
  EXPECT_TRUE(SavedSoundMuted(game, gameData, true)) << "the audio service took the player's mute";
  ASSERT_TRUE(Tap(game, "Sound Off")) << game.Output();
  ASSERT_TRUE(game.ReadUntilContains("Sound On")) << game.Output();
  ASSERT_TRUE(game.ReadUntilContains("UISettingsButton | ToggleAudio switched on")) << game.Output();
  EXPECT_TRUE(SavedSoundMuted(game, gameData, false)) << "and lifted it";

  ASSERT_TRUE(Tap(game, "Delete my account")) << game.Output();
  ASSERT_TRUE(game.ReadUntilContains("-- Delete your account? --")) << game.Output();
  ASSERT_TRUE(Tap(game, "Delete account")) << game.Output();
  ASSERT_TRUE(game.ReadUntilContains("Please wait")) << game.Output();
  ASSERT_TRUE(game.ReadUntilContains("Delete-Request successful!")) << game.Output();
  ASSERT_TRUE(game.ReadUntilContains("Your account was deleted on")) << game.Output();
  EXPECT_EQ(StatusWithAuthKey(server, authKey), 403) << "the devserver no longer knows the account";

  ASSERT_TRUE(Tap(game, "OK")) << game.Output();
  ASSERT_TRUE(game.ReadUntilContains("Velmora | starting again as a new install")) << game.Output();
  ASSERT_TRUE(game.ReadUntilContains("OpenScreen | 'None' -> 'Legal'")) << game.Output();
  ASSERT_TRUE(game.ReadUntilContains("== Before you start ==")) << game.Output();
  // The new install registered an account of its own on the way.
  EXPECT_EQ(game.Count("Register done!"), 2u);
  EXPECT_EQ(game.Count(kHomeScreenOpened), 1u);
  EXPECT_EQ(game.Quit(), 0);
}

// The account is deleted on the server while the game never hears of it (the deletion's answer
// lost): no deletion date is stored, yet the next start leads to the account dialog, whose
// button starts afresh as a new install instead of leaving the player stuck.
TEST(AccountDeletionEndToEndTest,
     ReturningPlayer_AnAccountTheBackendNoLongerKnowsLeadsToAFreshStart) {
  TempFolder temp;
  DevServer server;
  ASSERT_TRUE(server.Start(temp.Path() / "devserver"));
  const fs::path gameData = temp.Path() / "game";
  WriteReturningPlayer(gameData);
  WriteJson(temp.Path() / "settings.json", GameSettings(server.Base(), gameData));

  std::string authKey;
  {
    Game game;
    ASSERT_TRUE(game.Start(temp.Path() / "settings.json", 50, true));
    ASSERT_TRUE(game.ReadUntilContains(kHomeScreenOpened)) << game.Output();
    const nlohmann::json account = SavedAccountRecord(game, gameData, [](const nlohmann::json& r) {
      return r.value("user_id_from_server", 0) > 0;
    });
    ASSERT_TRUE(account.contains("password")) << game.Output();
    authKey = "auth-" + std::to_string(account["user_id_from_server"].get<int>()) + "-" +
              account["password"].get<std::string>();
    EXPECT_EQ(game.Quit(), 0);
  }
  httplib::Client client("127.0.0.1", server.Port());
  auto deleted = client.Delete("/api/user", {{"auth-key", authKey}});
  ASSERT_TRUE(deleted);
  ASSERT_EQ(deleted->status, 200);

  Game game;
  ASSERT_TRUE(game.Start(temp.Path() / "settings.json", 50, true));
  ASSERT_TRUE(game.ReadUntilContains("We could not find your account")) << game.Output();
  EXPECT_FALSE(game.Contains(kHomeScreenOpened)) << "start-up stopped at the dialog";
  ASSERT_TRUE(Tap(game, "Start over")) << game.Output();
  ASSERT_TRUE(game.ReadUntilContains("Velmora | starting again as a new install")) << game.Output();
  ASSERT_TRUE(game.ReadUntilContains("== Before you start ==")) << game.Output();
  EXPECT_EQ(game.Count("Register done!"), 1u) << "the new install has an account of its own";
  EXPECT_EQ(game.Quit(), 0);
}

}  // namespace
