// A new player's session in `velmora play` against the devserver, from an empty data folder, in
// which a coin banner that pays on dismissal is waiting while each answer that sets a balance
// arrives: the finished-offer list, the coin energy refill and the converter's start and end.
// The server has booked the banner's coins already, so while it waits every figure shown is the
// server's less what the banner still holds, and once it is dismissed the server's exactly.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/PlaySupport.h"

namespace {

using namespace e2e;
using nlohmann::json;

// The coins of the finished offer whose banner waits while the answers arrive.
constexpr int kBannerCoins = 300;

// The repository's authored data with the finished-offer list asked on every screen change and
// a converter run of no time, so its end follows its start at once.
fs::path SessionData(const fs::path& folder) {
  return DataWithTuning(folder, [](json& tuning) {
    tuning["MinSecondsToUpdateOffersOnHomeScreenOpen"] = 0;
    tuning["DiamondCardData"][0]["DurationInMinutes"] = 0;
    // A first-time player's coin bar is not full at these figures, so its dialog covers no
    // banner.
    tuning["FtuCoinBarMaxShared"] = 100000;
  });
}

// The account record the game keeps in protected storage, as last written.
json AccountRecord(const fs::path& gameData) {
  std::ifstream in(gameData / "secure.json");
  const json root = json::parse(in, nullptr, false);
  if (root.is_discarded() || !root.contains("state") || !root["state"].is_string()) return {};
  return json::parse(root["state"].get<std::string>(), nullptr, false);
}

// Pausing saves the game; pauses until the saved record names the server's account.
json SavedAccount(Game& game, const fs::path& gameData) {
  for (int i = 0; i < 100; ++i) {
    game.Type("pause");
    game.Type("resume");
    game.Type("redraw");
    game.ReadUntil([](const std::string& l) { return l.rfind("----", 0) == 0; });
    const json record = AccountRecord(gameData);
    if (record.is_object() && record.value("user_id_from_server", 0) > 0 &&
        record.contains("password"))
      return record;
  }
  return {};
}

// The figures of the header "Coins C · Diamonds D · Energy E/cap".
struct Figures {
  int coins = -1;
  int diamonds = -1;
  int energy = -1;
};

bool operator==(const Figures& a, const Figures& b) {
  return a.coins == b.coins && a.diamonds == b.diamonds && a.energy == b.energy;
}

std::ostream& operator<<(std::ostream& out, const Figures& f) {
  return out << "coins " << f.coins << ", diamonds " << f.diamonds << ", energy " << f.energy;
}

// What the server holds for the account now, read as any backend call reads it.
Figures ServerFigures(const DevServer& server, const std::string& authKey) {
  httplib::Client client("127.0.0.1", server.Port());
  auto answer = client.Get("/api/quiz/categories", {{"auth-key", authKey}});
  if (!answer || answer->status != 200) return {};
  const json body = json::parse(answer->body, nullptr, false);
  if (body.is_discarded() || !body.contains("data") || !body["data"].contains("user")) return {};
  const json& user = body["data"]["user"];
  return {user.value("coins", -1), user.value("gold", -1), user.value("energy", -1)};
}

// A drawing of the terminal: the figures of its header and whether it shows a banner of the
// given coins.
struct Drawing {
  Figures shown;
  bool bannerOfCoins = false;
  bool banner = false;
  int close = 0;  // the number of the banner's close button; 0 while it takes no tap
  std::vector<std::string> lines;
};

// Reads drawings until one passes the test (a whole drawing runs from one separator line to
// the next), asking for them one after another; after 1,000 drawings, or when the game has
// ended, an empty drawing.
Drawing DrawingWhere(Game& game, int bannerCoins, const std::function<bool(const Drawing&)>& test) {
  static const std::regex header(R"(^Coins (\d+) · Diamonds (\d+) · Energy (\d+)/\d+$)");
  Drawing drawing;
  bool in = false;
  int read = 0;
  game.Type("redraw");
  const bool found = game.ReadUntil([&](const std::string& line) {
    if (line.rfind("-----", 0) == 0) {
      if (in && test(drawing)) return true;
      if (++read > 1000) {
        drawing = {};
        return true;
      }
      in = true;
      drawing = {};
      // The next drawing closes this one; asked for after a pause, so the game runs between.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      game.Type("redraw");
      return false;
    }
    if (!in) return false;
    drawing.lines.push_back(line);
    std::smatch match;
    if (std::regex_match(line, match, header))
      drawing.shown = {std::stoi(match[1]), std::stoi(match[2]), std::stoi(match[3])};
    if (line == "You earned " + std::to_string(bannerCoins) + " coins.")
      drawing.bannerOfCoins = true;
    if (line == "** Reward **") drawing.banner = true;
    const DrawnButton button = ParseButton(line);
    if (drawing.banner && button.label == "Close") drawing.close = button.number;
    return false;
  });
  return found ? drawing : Drawing{};
}

Drawing NextDrawing(Game& game, int bannerCoins) {
  return DrawingWhere(game, bannerCoins, [](const Drawing&) { return true; });
}

bool Shows(const Drawing& drawing, const std::string& prefix) {
  for (const auto& line : drawing.lines)
    if (line.rfind(prefix, 0) == 0) return true;
  return false;
}

// Books coins for the player on the server, as a finished partner offer, for the next
// finished-offer list.
void BookOffer(const DevServer& server, int userId, int coins) {
  httplib::Client client("127.0.0.1", server.Port());
  auto booked = client.Post(
      "/test/transactions",
      "user_id=" + std::to_string(userId) + "&type=tavrin&amount=" + std::to_string(coins),
      "application/x-www-form-urlencoded");
  ASSERT_TRUE(booked && booked->status == 200) << (booked ? booked->body : "no answer");
}

TEST(BannerWaitingBalancesEndToEndTest,
     NewPlayer_EveryBalanceAnswerWhileACoinBannerWaitsShowsTheServersFiguresLessTheBanner) {
  // A failed wait leaves the game gone; writing to it must not end the test program.
  ::signal(SIGPIPE, SIG_IGN);
  TempFolder temp;
  DevServer server;
  ASSERT_TRUE(server.Start(temp.Path() / "devserver", 0, SessionData(temp.Path() / "shared")));
  const fs::path gameData = temp.Path() / "game";
  WriteJson(temp.Path() / "settings.json", GameSettings(server.Base(), gameData));

  Game game;
  ASSERT_TRUE(game.Start(temp.Path() / "settings.json", 90, true));

  // The first run: legal texts, the tutorial quiz and the choice of three categories.
  ASSERT_TRUE(game.ReadUntilContains("== Before you start ==")) << game.Output();
  ASSERT_TRUE(Tap(game, "Accept and continue")) << game.Output();
  ASSERT_TRUE(Tap(game, "Start the tutorial quiz")) << game.Output();
  const auto rightAnswers = RightAnswers();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(AnswerRight(game, rightAnswers)) << game.Output();
  ASSERT_TRUE(Tap(game, "Back to quiz time")) << game.Output();
  ASSERT_TRUE(game.ReadUntilContains("== Choose your categories ==")) << game.Output();
  ASSERT_TRUE(Tap(game, "OK")) << game.Output();
  for (const char* category : {"History", "Science", "Animals"}) {
    game.Type("redraw");
    ASSERT_TRUE(Tap(game, category)) << game.Output();
    ASSERT_TRUE(game.ReadUntilContains(" chosen")) << game.Output();
  }
  ASSERT_TRUE(game.ReadUntilContains("3 categories chosen")) << game.Output();
  game.Type("redraw");
  ASSERT_TRUE(Tap(game, "Continue")) << game.Output();
  ASSERT_TRUE(game.ReadUntilContains("Coin boost active")) << game.Output();
  ASSERT_TRUE(Tap(game, "OK")) << game.Output();

  const json account = SavedAccount(game, gameData);
  ASSERT_TRUE(account.is_object() && account.contains("password")) << game.Output();
  const int userId = account["user_id_from_server"].get<int>();
  const std::string authKey =
      "auth-" + std::to_string(userId) + "-" + account["password"].get<std::string>();

  // Checks one step on the drawing that shows its answer: the banner still waits, and the
  // figures shown are the server's less what waiting banners hold (the banner's coins, and the
  // energy a refill's own banner still pays).
  const auto expectServerLessBanner = [&](const char* step, const Drawing& drawing,
                                          int heldEnergy) {
    SCOPED_TRACE(step);
    const Figures onServer = ServerFigures(server, authKey);
    ASSERT_GE(onServer.coins, 0) << "the server answers";
    ASSERT_TRUE(drawing.bannerOfCoins) << "the banner still waits\n" << game.Output();
    EXPECT_EQ(drawing.shown, (Figures{onServer.coins - kBannerCoins, onServer.diamonds,
                                      onServer.energy - heldEnergy}))
        << "server: " << onServer << "\n"
        << game.Output();
  };
  // Lets the banners of these texts go in turn: each is closed where it takes a tap (a dialog
  // over it takes them first; it then goes on its own), and waited for until it has gone.
  const auto dismissBanners = [&](const std::vector<std::string>& texts) {
    for (const auto& text : texts) {
      const auto has = [&](const Drawing& d) {
        return std::find(d.lines.begin(), d.lines.end(), text) != d.lines.end();
      };
      const Drawing shown = DrawingWhere(game, kBannerCoins, has);
      if (shown.lines.empty()) return false;
      if (shown.close > 0) game.Type(std::to_string(shown.close));
      const Drawing gone = DrawingWhere(
          game, kBannerCoins, [&](const Drawing& d) { return !d.lines.empty() && !has(d); });
      if (gone.lines.empty()) return false;
    }
    return true;
  };
  // Books the banner's coins and opens a screen, whose finished-offer list brings the banner.
  const auto bannerWaitsOn = [&](const std::string& screen) {
    BookOffer(server, userId, kBannerCoins);
    game.Type("screen " + screen);
    return DrawingWhere(game, kBannerCoins, [](const Drawing& d) { return d.bannerOfCoins; });
  };
  const auto expectServers = [&](const char* step) {
    SCOPED_TRACE(step);
    EXPECT_EQ(NextDrawing(game, kBannerCoins).shown, ServerFigures(server, authKey))
        << game.Output();
  };

  // The finished-offer list that brings the banner, and the next one with nothing new.
  expectServerLessBanner("finished-offer list", bannerWaitsOn("Bank"), 0);
  game.Type("screen Energy");
  ASSERT_TRUE(game.ReadUntilContains("ReceivedFinishedOffers_Count: 0")) << game.Output();
  expectServerLessBanner("finished-offer list with nothing new", NextDrawing(game, kBannerCoins),
                         0);

  // The coin energy refill, tapped at once: the refill's own energy banner waits behind it.
  ASSERT_TRUE(Tap(game, "Refill with coins")) << game.Output();
  ASSERT_TRUE(game.ReadUntilContains("Event FinishedOffer {\"Type\":\"EnergyRestoreWithCoins\"}"))
      << game.Output();
  expectServerLessBanner("coin energy refill", NextDrawing(game, kBannerCoins), 1);
  ASSERT_TRUE(dismissBanners({"You earned 300 coins.", "You got 1 energy."})) << game.Output();
  expectServers("refill's banners dismissed");

  // The converter's start, and its end, which follows at once for a run of no time.
  ASSERT_TRUE(bannerWaitsOn("Bank").bannerOfCoins) << game.Output();
  ASSERT_TRUE(Tap(game, "100 coins =")) << game.Output();
  expectServerLessBanner(
      "converter start",
      DrawingWhere(game, kBannerCoins,
                   [](const Drawing& d) { return Shows(d, "Slot 1: converting"); }),
      0);
  expectServerLessBanner(
      "converter end",
      DrawingWhere(game, kBannerCoins, [](const Drawing& d) { return d.shown.diamonds == 1; }), 0);

  // Once dismissed, the banner has paid: the figures are the server's exactly.
  ASSERT_TRUE(dismissBanners({"You earned 300 coins."})) << game.Output();
  expectServers("banner dismissed");
  EXPECT_EQ(game.Quit(), 0);
}

}  // namespace
