// A new player's saved files lost or cut short between two starts of the real game against the
// devserver: the account survives whatever happens to the plain store, and a lost protected
// record makes the install register anew instead of hanging on refused requests.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/e2e/E2eSupport.h"

namespace {

using namespace e2e;

class SavedStateEndToEnd : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { signal(SIGPIPE, SIG_IGN); }
  void SetUp() override {
    ASSERT_FALSE(tmp_.Path().empty());
    ASSERT_TRUE(server_.Start(tmp_.Path() / "devserver"));
    settings_ = tmp_.Path() / "settings.json";
    WriteJson(settings_, GameSettings(server_.Base(), Data()));
  }
  fs::path Data() const { return tmp_.Path() / "game"; }
  std::string Registration() const { return "ServerRequest:" + server_.Base() + "/api/users"; }

  void RunToFinish(Game& game) {
    ASSERT_TRUE(game.Start(settings_, 30));
    ASSERT_TRUE(game.ReadUntilContains(kStartUpFinished)) << game.Output();
    EXPECT_EQ(game.Quit(), 0);
  }

  TempFolder tmp_;
  DevServer server_;
  fs::path settings_;
};

TEST_F(SavedStateEndToEnd, ThePlainStoreLostOrCutShort_TheNextStartKeepsTheAccount) {
  struct Case {
    const char* what;
    void (*damage)(const fs::path& prefs);
  };
  const Case cases[] = {
      {"deleted", [](const fs::path& prefs) { fs::remove(prefs); }},
      {"cut short",
       [](const fs::path& prefs) { fs::resize_file(prefs, fs::file_size(prefs) / 2); }},
      {"emptied", [](const fs::path& prefs) { fs::resize_file(prefs, 0); }},
  };
  Game first;
  RunToFinish(first);
  ASSERT_EQ(first.Count(Registration()), 1u) << first.Output();

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(fs::exists(Data() / "prefs.json"));
    c.damage(Data() / "prefs.json");
    Game next;
    RunToFinish(next);
    EXPECT_EQ(next.Count(Registration()), 0u) << next.Output();
    EXPECT_TRUE(next.Contains("GameState | The plain store lost the registration; restored it "
                              "from the protected record"))
        << next.Output();
    // The backend answers as the account the first start registered.
    EXPECT_TRUE(next.Contains("\"id\":1,")) << next.Output();
    EXPECT_FALSE(next.Contains("\"id\":2,")) << next.Output();
  }
}

TEST_F(SavedStateEndToEnd, TheProtectedRecordLost_TheNextStartRegistersAnewAndGetsGoing) {
  Game first;
  RunToFinish(first);
  ASSERT_EQ(first.Count(Registration()), 1u) << first.Output();

  fs::remove(Data() / "secure.json");
  Game next;
  RunToFinish(next);
  EXPECT_TRUE(next.Contains("GameState | The protected record holds no account; the old account "
                            "could not be recovered, so the install registers anew"))
      << next.Output();
  EXPECT_EQ(next.Count(Registration()), 1u) << next.Output();
  EXPECT_TRUE(next.Contains("\"id\":2,")) << next.Output();

  // And the new account is kept for the start after.
  Game third;
  RunToFinish(third);
  EXPECT_EQ(third.Count(Registration()), 0u) << third.Output();
  EXPECT_TRUE(third.Contains("\"id\":2,")) << third.Output();
}

TEST_F(SavedStateEndToEnd, NewPlayer_TheDataFolderIsTheUsersAloneWhateverTheUmask) {
  const mode_t old = ::umask(0);
  Game first;
  RunToFinish(first);
  ::umask(old);
  EXPECT_EQ(fs::status(Data()).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(fs::status(Data() / "secure.json").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace
