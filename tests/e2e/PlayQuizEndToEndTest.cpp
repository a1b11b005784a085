// A player's session in `velmora play` against the devserver, driven only by what the terminal
// shows: from the home screen to a category's dialog, a whole quiz answered by numbered taps, the
// reward banner after it, and back home with the new coin balance. The player has nine quizzes
// behind them, so this one is the tenth and sends its attribution milestone.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "tests/e2e/PlaySupport.h"

namespace {

using namespace e2e;

constexpr int kStartCoins = 0;  // a new account's coins on the devserver

TEST(PlayQuizEndToEndTest, ReturningPlayer_HomeToCategoryDialogThroughAWholeQuizAndBackHomeWithTheNewBalance) {
  TempFolder temp;
  DevServer server;
  ASSERT_TRUE(server.Start(temp.Path() / "devserver", 0, ShortQuizData(temp.Path() / "shared")));
  const fs::path gameData = temp.Path() / "game";
  WriteReturningPlayer(gameData);
  {
    std::ifstream in(gameData / "prefs.json");
    nlohmann::json prefs = nlohmann::json::parse(in, nullptr, false);
    prefs["PlayerStatsSaveJson"] = {{"type", "string"}, {"value", R"({"quizFinishedCount":9})"}};
    WriteJson(gameData / "prefs.json", prefs);
  }
  nlohmann::json settings = GameSettings(server.Base(), gameData);
  settings["attributionTokenQuizzes10"] = "tenqz1";
  WriteJson(temp.Path() / "settings.json", settings);

  Game game;
  ASSERT_TRUE(game.Start(temp.Path() / "settings.json", 50, true));
  ASSERT_TRUE(game.ReadUntilContains("Coins " + std::to_string(kStartCoins))) << game.Output();

  ASSERT_TRUE(Tap(game, "Play a quiz")) << game.Output();
  ASSERT_TRUE(Tap(game, "General Knowledge")) << game.Output();
  ASSERT_TRUE(game.ReadUntil([](const std::string& line) { return line.rfind("-- ", 0) == 0; })) << game.Output();
  ASSERT_TRUE(Tap(game, "Start quiz")) << game.Output();

  const auto rightAnswers = RightAnswers();
  for (int i = 0; i < kQuestionsPerQuiz; ++i) ASSERT_TRUE(AnswerRight(game, rightAnswers)) << "question " << i + 1 << "\n" << game.Output();

  ASSERT_TRUE(game.ReadUntilContains(std::to_string(kQuestionsPerQuiz) + " Questions correct")) << game.Output();
  // The result panel's reward line ("+N") is drawn above the answer counts.
  int reward = 0;
  for (const auto& line : game.Lines()) {
    if (line.size() > 1 && line[0] == '+' && std::isdigit(static_cast<unsigned char>(line[1]))) reward = std::stoi(line.substr(1));
  }
  ASSERT_GT(reward, 0) << game.Output();

  // Leaving the quiz shows the reward banner. The server booked the coins; the balance follows
  // the server's figure when the finished-offer list is asked again.
  ASSERT_TRUE(Tap(game, "Back to quiz time")) << game.Output();
  ASSERT_TRUE(game.ReadUntilContains("You earned " + std::to_string(reward) + " coins")) << game.Output();
  // The tenth finished quiz also asks for a rating; the banner can be closed once that is.
  ASSERT_TRUE(game.ReadUntilContains("-- Enjoying Velmora? --")) << game.Output();
  game.Type("back");
  ASSERT_TRUE(Tap(game, "Close")) << game.Output();
  ASSERT_TRUE(Tap(game, "Home")) << game.Output();
  // The home screen's balance follows the server: the quiz's coins, and with them the daily quiz
  // task's reward once the server has booked it.
  const std::regex balance(R"(^Coins (\d+) · )");
  int coins = 0;
  EXPECT_TRUE(game.ReadUntil([&](const std::string& line) {
    std::smatch match;
    if (std::regex_search(line, match, balance)) coins = std::stoi(match[1]);
    return coins >= kStartCoins + reward;
  })) << game.Output();
  EXPECT_EQ(game.Quit(), 0);
  EXPECT_EQ(game.Count("Attribution | event tenqz1"), 1u) << game.Output();
}

}  // namespace
