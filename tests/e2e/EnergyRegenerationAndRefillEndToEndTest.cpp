// A returning player's session in `velmora play` against the devserver, on a tuning file with
// one point of energy and a short energy period: a quiz spends the point, the energy screen
// counts down to the next one and the point comes back on the clock; after the next quiz the
// empty energy is refilled with coins, to the coins and energy the server answers. (The video
// refills and the daily reward are played in EnergyAndDailyRewardEndToEndTest.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "tests/e2e/PlaySupport.h"

namespace {

using namespace e2e;

constexpr int kRefillPrice = 7;
constexpr int kEnergyPeriodSeconds = 8;

// The repository's authored data with one-question quizzes, an energy cap of 1, a short energy
// period and its own coin price for a refill; the finished-offer list is asked on every screen
// change, so balances follow the server's figures.
fs::path OnePointEnergyData(const fs::path& folder) {
  return DataWithTuning(folder, [&](nlohmann::json& tuning) {
    tuning["QuestionsPerQuiz"] = 1;
    tuning["EnergyCapStandard"] = 1;
    tuning["MaxEnergyAmount"] = 1;
    tuning["EnergyRefillDurationInSeconds"] = kEnergyPeriodSeconds;
    tuning["CoinsCostsForEnergyRefill"] = kRefillPrice;
    tuning["MinSecondsToUpdateOffersOnHomeScreenOpen"] = 0;
  });
}

// Waits for a drawn energy amount "<amount>/<cap>" (the cap is left open).
bool ReadUntilEnergy(Game& game, int amount) {
  const std::regex pattern("^" + std::to_string(amount) + R"(/\d+$)");
  return game.ReadUntil([&](const std::string& line) { return std::regex_match(line, pattern); });
}

// Finds the first line from line `from` on that passes the test, among the lines read already
// and then as they come; false once the output ends.
bool FindFrom(Game& game, size_t from, const std::function<bool(const std::string&)>& test) {
  for (size_t i = from; i < game.Lines().size(); ++i)
    if (test(game.Lines()[i])) return true;
  return game.ReadUntil(test);
}

// The data of the first backend answer of that type logged from line `from` on ("### message:
// [200] [<type>] {message} {data}").
std::optional<nlohmann::json> AnswerFrom(Game& game, const std::string& type, size_t from) {
  const std::string head = "### message: [200] [" + type + "] ";
  std::optional<nlohmann::json> found;
  FindFrom(game, from, [&](const std::string& line) {
    if (line.rfind(head, 0) != 0) return false;
    nlohmann::json body = nlohmann::json::parse(line.substr(line.rfind(" {") + 1), nullptr, false);
    if (body.is_discarded() || !body.is_object()) return false;
    found = std::move(body);
    return true;
  });
  return found;
}

// Plays a one-question quiz from the home screen to its result and goes back to quiz time,
// where the energy spent by it opens the out-of-energy dialog, which is closed.
bool PlayOneQuiz(Game& game, const std::map<std::string, std::string>& rightAnswers) {
  return Tap(game, "Play a quiz") && Tap(game, "General Knowledge") && Tap(game, "Start quiz") &&
         AnswerRight(game, rightAnswers) && game.ReadUntilContains("1 Question correct") &&
         Tap(game, "Back to quiz time") && game.ReadUntilContains("-- Out of energy --") && Tap(game, "X");
}

TEST(EnergyRegenerationAndRefillEndToEndTest, ReturningPlayer_SpentEnergyComesBackOnTheClockAndEmptyEnergyIsRefilledWithCoins) {
  TempFolder temp;
  DevServer server;
  ASSERT_TRUE(server.Start(temp.Path() / "devserver", 0, OnePointEnergyData(temp.Path() / "shared")));
  const fs::path gameData = temp.Path() / "game";
  WriteReturningPlayer(gameData);
  WriteJson(temp.Path() / "settings.json", GameSettings(server.Base(), gameData));
  const auto rightAnswers = RightAnswers();

  Game game;
  ASSERT_TRUE(game.Start(temp.Path() / "settings.json", 50, true));
  ASSERT_TRUE(game.ReadUntilContains(kStartUpFinished)) << game.Output();
  game.Type("redraw");

  // The quiz spends the only point; the energy screen counts down and the point comes back.
  ASSERT_TRUE(PlayOneQuiz(game, rightAnswers)) << game.Output();
  game.Type("screen Energy");
  ASSERT_TRUE(game.ReadUntilContains("== Energy ==")) << game.Output();
  ASSERT_TRUE(ReadUntilEnergy(game, 0)) << game.Output();
  static const std::regex countdown(R"(^\+1 in (\d\d):(\d\d)$)");
  std::vector<int> shown;
  ASSERT_TRUE(game.ReadUntil([&](const std::string& line) {
    std::smatch match;
    if (std::regex_match(line, match, countdown)) shown.push_back(std::stoi(match[1]) * 60 + std::stoi(match[2]));
    return shown.size() >= 2 && shown.back() < shown.front();
  })) << "the countdown runs down\n" << game.Output();
  // The server stamps the period's start in whole seconds, so the first figure may be one more.
  EXPECT_LE(shown.front(), kEnergyPeriodSeconds + 1) << game.Output();
  ASSERT_TRUE(ReadUntilEnergy(game, 1)) << "the spent point came back\n" << game.Output();

  // The next quiz empties the energy again; a refill with coins is booked by the server and
  // the app ends at its figures, the energy paid with the refill's banner and no more.
  game.Type("screen HomeScreen");
  ASSERT_TRUE(PlayOneQuiz(game, rightAnswers)) << game.Output();
  size_t from = game.Lines().size();
  game.Type("screen Energy");
  ASSERT_TRUE(ReadUntilEnergy(game, 0)) << game.Output();
  const auto before = AnswerFrom(game, "FinishedOffers", from);
  ASSERT_TRUE(before) << game.Output();
  const int coinsBefore = (*before)["user"]["coins"];
  ASSERT_EQ((*before)["user"]["energy"], 0) << game.Output();
  ASSERT_TRUE(Tap(game, "Refill with coins")) << game.Output();
  // The refill's banner pays the energy when it goes; until then the point stays at 0.
  ASSERT_TRUE(game.ReadUntilContains("You got 1 energy.")) << "the refill's banner\n" << game.Output();
  from = game.Lines().size();
  ASSERT_TRUE(Tap(game, "Close")) << game.Output();
  ASSERT_TRUE(ReadUntilEnergy(game, 1)) << game.Output();
  // The server's energy is full, so no point regenerates while the banner waits.
  const auto countdowns = std::count_if(game.Lines().begin() + static_cast<std::ptrdiff_t>(from), game.Lines().end(),
                                        [](const std::string& line) { return std::regex_match(line, countdown); });
  EXPECT_EQ(countdowns, 0) << game.Output();
  // A refill the server refuses books nothing, and the screen says why.
  ASSERT_TRUE(Tap(game, "Refill with coins")) << game.Output();
  ASSERT_TRUE(game.ReadUntilContains("(no energy refill: the server booked none: energy is full)"))
      << game.Output();
  game.Type("screen HomeScreen");
  const auto after = AnswerFrom(game, "FinishedOffers", from);
  ASSERT_TRUE(after) << game.Output();
  const int coinsAfter = coinsBefore - kRefillPrice;
  EXPECT_EQ((*after)["user"]["coins"], coinsAfter) << game.Output();
  EXPECT_EQ((*after)["user"]["energy"], 1) << game.Output();
  const std::string header = "Coins " + std::to_string(coinsAfter) + " · Diamonds 0 · Energy 1/";
  EXPECT_TRUE(FindFrom(game, from, [&](const std::string& line) { return line.rfind(header, 0) == 0; })) << game.Output();
  EXPECT_EQ(game.Quit(), 0);
  static const std::regex aboveTheCap(R"(^[2-9]/\d+$)");
  const auto above = std::count_if(game.Lines().begin() + static_cast<std::ptrdiff_t>(from), game.Lines().end(),
                                   [](const std::string& line) { return std::regex_match(line, aboveTheCap); });
  EXPECT_EQ(above, 0) << "never above the server's figure\n" << game.Output();
}

}  // namespace
