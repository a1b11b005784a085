// A returning player's tasks in `velmora play` against the devserver, driven only by what the
// terminal shows: the open-tasks reminder leading to today's tasks on quiz time, two quizzes
// started from the daily quiz task that move it and complete it, its coins and the monthly
// task's booked once, then the season's tile and banner, its progress dialog with the month's
// task done, and joining the season; last the partner daily task with an offer of the feed,
// whose start opens the offer's link.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "tests/e2e/PlaySupport.h"

namespace {

using namespace e2e;

constexpr int kStartCoins = 0;   // a new account's coins on the devserver
constexpr int kCoinsPerAnswer = 10;
constexpr int kDailyQuizTaskCoins = 50;
constexpr int kMonthlyQuizTaskCoins = 500;

// The authored data with short quizzes, a daily quiz task of two quizzes and a month whose one
// task is two quizzes of the season's category, which is today's task category too.
fs::path TaskData(const fs::path& folder, const std::string& category) {
  ShortQuizData(folder);
  fs::remove(folder / "devserver");
  fs::create_directories(folder / "devserver");
  const fs::path authored = fs::path(VELMORA_DATA_DIR) / "devserver";
  for (const auto& entry : fs::directory_iterator(authored)) {
    const std::string name = entry.path().filename().string();
    if (name != "rules.json" && name != "season.json")
      fs::create_directory_symlink(entry.path(), folder / "devserver" / name);
  }
  WriteJson(folder / "devserver" / "rules.json",
            {{"DailyQuizTaskCount", 2}, {"MonthlyQuizTaskCount", 2}, {"MonthlyVideoTaskCount", 0}});
  std::ifstream in(authored / "season.json");
  nlohmann::json season = nlohmann::json::parse(in, nullptr, false);
  season["QuizCategoryId"] = category;
  WriteJson(folder / "devserver" / "season.json", season);
  return folder;
}

// Reads on until a button whose label starts with `label` is drawn; its number, 0 when none came.
int ButtonNumber(Game& game, const std::string& label) {
  int number = 0;
  game.ReadUntil([&](const std::string& line) {
    const DrawnButton button = ParseButton(line);
    if (button.number > 0 && button.label.rfind(label, 0) == 0) number = button.number;
    return number > 0;
  });
  return number;
}

// Reads on until a button whose label ends with `ending` is drawn; its number, 0 when none came.
int ButtonNumberEndingWith(Game& game, const std::string& ending) {
  int number = 0;
  game.ReadUntil([&](const std::string& line) {
    const DrawnButton button = ParseButton(line);
    if (button.number > 0 && button.label.size() >= ending.size() &&
        button.label.compare(button.label.size() - ending.size(), ending.size(), ending) == 0)
      number = button.number;
    return number > 0;
  });
  return number;
}

// Plays one quiz from the task tile with that number, back to quiz time with its reward banner
// closed.
void PlayFromTile(Game& game, int tile, const std::map<std::string, std::string>& rightAnswers) {
  game.Type(std::to_string(tile));
  ASSERT_TRUE(Tap(game, "Start quiz")) << game.Output();
  for (int i = 0; i < kQuestionsPerQuiz; ++i) ASSERT_TRUE(AnswerRight(game, rightAnswers)) << game.Output();
  ASSERT_TRUE(game.ReadUntilContains(std::to_string(kQuestionsPerQuiz) + " Questions correct")) << game.Output();
  ASSERT_TRUE(Tap(game, "Back to quiz time")) << game.Output();
  ASSERT_TRUE(Tap(game, "Close")) << game.Output();
}

TEST(TasksAndSeasonEndToEndTest, ReturningPlayer_QuizzesCompleteTheDailyTaskOnceAndTheSeasonIsJoined) {
  // Today's quiz task names a free category, by the UTC day, as the devserver picks it.
  const std::string categories[] = {"general_knowledge", "geography"};
  const std::string names[] = {"General Knowledge", "Geography"};
  const int pick = static_cast<int>((std::time(nullptr) / 86400) % 2);
  TempFolder temp;
  // The partner feed's signing key, shared by the devserver (which it inherits) and the game.
  const std::string feedKey = "0123456789abcdef0123456789abcdef01234567";
  ::setenv("VELMORA_FEED_KEY", feedKey.c_str(), 1);
  DevServer server;
  ASSERT_TRUE(server.Start(temp.Path() / "devserver", 0, TaskData(temp.Path() / "shared", categories[pick])));
  const fs::path gameData = temp.Path() / "game";
  WriteReturningPlayer(gameData);
  {
    std::ifstream in(gameData / "prefs.json");
    nlohmann::json prefs = nlohmann::json::parse(in, nullptr, false);
    prefs["PayoutEmail"] = {{"type", "string"}, {"value", "player@example.org"}};
    prefs.erase("LastDailyTaskReminderDateTimeUtc");  // never reminded yet
    WriteJson(gameData / "prefs.json", prefs);
  }
  WriteJson(temp.Path() / "settings.json", GameSettings(server.Base(), gameData));

  Game game;
  ASSERT_TRUE(game.Start(temp.Path() / "settings.json", 55, true));
  ASSERT_TRUE(game.ReadUntilContains("Coins " + std::to_string(kStartCoins))) << game.Output();
  ASSERT_TRUE(game.ReadUntilContains("-- New daily tasks --")) << game.Output();
  ASSERT_TRUE(Tap(game, "Show tasks")) << game.Output();
  const std::string task = names[pick] + " Play quizzes";
  int tile = ButtonNumber(game, task + " (0/2) +50 coins");
  ASSERT_GT(tile, 0) << game.Output();
  EXPECT_TRUE(game.ReadUntilContains("Collect your daily reward (0/1)")) << game.Output();
  EXPECT_TRUE(game.ReadUntilContains("Quiz Masters Season +25€ +25")) << game.Output();

  const auto rightAnswers = RightAnswers();
  PlayFromTile(game, tile, rightAnswers);
  tile = ButtonNumber(game, task + " (1/2)");
  ASSERT_GT(tile, 0) << game.Output();
  PlayFromTile(game, tile, rightAnswers);
  ASSERT_TRUE(game.ReadUntilContains(names[pick] + " Done")) << game.Output();

  // The server booked both quizzes, the daily task's coins with the second one and the monthly
  // task's as a finished transaction; the balance follows it, each reward once.
  const int expected = kStartCoins + 2 * kQuestionsPerQuiz * kCoinsPerAnswer + kDailyQuizTaskCoins + kMonthlyQuizTaskCoins;
  const std::regex balance(R"(^Coins (\d+) · )");
  int coins = 0;
  auto readBalance = [&](const std::string& line) {
    std::smatch match;
    if (std::regex_search(line, match, balance)) coins = std::stoi(match[1]);
    return coins >= expected;
  };
  ASSERT_TRUE(Tap(game, "Home")) << game.Output();
  ASSERT_TRUE(game.ReadUntil(readBalance)) << game.Output();
  EXPECT_EQ(coins, expected);

  // The season from its home banner: the month's task done, joining with the payout address.
  ASSERT_TRUE(Tap(game, "Quiz Masters Season From")) << game.Output();
  ASSERT_TRUE(game.ReadUntilContains("-- Season challenge --")) << game.Output();
  ASSERT_TRUE(Tap(game, "Join now")) << game.Output();
  ASSERT_TRUE(game.ReadUntilContains("-- Join the Quiz Masters Season --")) << game.Output();
  // The join dialog takes the address the season registers with, and the rules accepted.
  ASSERT_TRUE(Tap(game, "[ ] I accept the rules")) << game.Output();
  game.Type("player@example.org");
  ASSERT_TRUE(Tap(game, "Join now")) << game.Output();
  // The success dialog carries the season's title.
  ASSERT_TRUE(game.ReadUntilContains("-- Quiz Masters Season --")) << game.Output();
  ASSERT_TRUE(game.ReadUntilContains("Play quizzes to collect points for the challenge.")) << game.Output();
  game.Type("back");
  ASSERT_TRUE(Tap(game, "Quiz Masters Season From")) << game.Output();
  ASSERT_TRUE(game.ReadUntilContains("You take part in this season's challenge")) << game.Output();
  EXPECT_EQ(game.Quit(), 0);
  for (const auto& line : game.Lines()) {
    std::smatch match;
    if (std::regex_search(line, match, balance)) {
      EXPECT_LE(std::stoi(match[1]), expected) << line;
    }
  }

  // The next start reads the partner's feed: the partner daily task shows one of its offers,
  // and its dialog's call-to-action opens the offer's link.
  nlohmann::json settings = GameSettings(server.Base(), gameData);
  settings["fyberFeedUrl"] = server.Base() + "/fyber";
  settings["fyberApiKey"] = feedKey;
  WriteJson(temp.Path() / "settings.json", settings);
  Game again;
  ASSERT_TRUE(again.Start(temp.Path() / "settings.json", 40, true));
  ASSERT_TRUE(again.ReadUntilContains(kStartUpFinished)) << again.Output();
  again.Type("screen QuizTime");
  const int partner = ButtonNumberEndingWith(again, " Open");
  ASSERT_GT(partner, 0) << again.Output();
  again.Type(std::to_string(partner));
  ASSERT_TRUE(again.ReadUntilContains("-- Earn coins with an app --")) << again.Output();
  ASSERT_TRUE(Tap(again, "Get coins")) << again.Output();
  ASSERT_TRUE(again.ReadUntilContains("Opening https://offers.fyber.example/click?offer=")) << again.Output();
  EXPECT_EQ(again.Quit(), 0);
}

}  // namespace
