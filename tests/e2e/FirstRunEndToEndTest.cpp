// A new player's first run in `velmora play` against the devserver, from an empty data folder and
// by numbered taps only: the legal screen, the intro boost screen, the tutorial quiz, the choice
// of three categories, home with the tutorial finished, a normal quiz with its reward, and a
// locked category the player cannot afford.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/PlaySupport.h"

namespace {

using namespace e2e;

constexpr int kStartCoins = 0;  // a new account's coins on the devserver

// The tutorial's questions in database order.
std::vector<std::string> TutorialQuestions() {
  std::ifstream in(fs::path(VELMORA_DATA_DIR) / "content" / "quiz_content.json");
  const nlohmann::json content = nlohmann::json::parse(in, nullptr, false);
  std::vector<std::string> questions;
  for (int i = 0; i < 3; ++i) questions.push_back(content["en"]["questions"]["tutorial"][std::to_string(i)]["question"]);
  return questions;
}

// The stored value of a preference of the game's data folder; null when absent.
nlohmann::json StoredPreference(const fs::path& dataFolder, const std::string& key) {
  std::ifstream in(dataFolder / "prefs.json");
  const nlohmann::json prefs = nlohmann::json::parse(in, nullptr, false);
  if (prefs.is_discarded() || !prefs.contains(key)) return nullptr;
  return prefs[key].value("value", nlohmann::json());
}

// The number of the button whose label starts with label in the last drawing so far; 0 when
// that drawing has none.
int NumberInLastDrawing(const Game& game, const std::string& label) {
  const auto& lines = game.Lines();
  size_t start = 0;
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].rfind("-----", 0) == 0) start = i;
  for (size_t i = start; i < lines.size(); ++i) {
    const DrawnButton button = ParseButton(lines[i]);
    if (button.number > 0 && button.label.rfind(label, 0) == 0) return button.number;
  }
  return 0;
}

TEST(FirstRunEndToEndTest, NewPlayer_TutorialToHomeThenARewardedQuizAndALockedCategoryTooDear) {
  TempFolder temp;
  DevServer server;
  ASSERT_TRUE(server.Start(temp.Path() / "devserver", 0, ShortQuizData(temp.Path() / "shared")));
  const fs::path gameData = temp.Path() / "game";
  WriteJson(temp.Path() / "settings.json", GameSettings(server.Base(), gameData));

  Game game;
  ASSERT_TRUE(game.Start(temp.Path() / "settings.json", 55, true));
  ASSERT_TRUE(game.ReadUntilContains("== Before you start ==")) << game.Output();
  ASSERT_TRUE(Tap(game, "Accept and continue")) << game.Output();
  ASSERT_TRUE(game.ReadUntilContains("== Your coin boost ==")) << game.Output();
  ASSERT_TRUE(Tap(game, "Start the tutorial quiz")) << game.Output();

  // Three tutorial questions in database order, no result page between them.
  const auto rightAnswers = RightAnswers();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(AnswerRight(game, rightAnswers)) << "question " << i + 1 << "\n" << game.Output();
  ASSERT_TRUE(Tap(game, "Back to quiz time")) << game.Output();
  std::vector<std::string> asked;
  for (size_t i = 1; i < game.Lines().size(); ++i) {
    if (ParseButton(game.Lines()[i]).label == "Report question" &&
        (asked.empty() || asked.back() != game.Lines()[i - 1]))
      asked.push_back(game.Lines()[i - 1]);
  }
  EXPECT_EQ(asked, TutorialQuestions());
  EXPECT_FALSE(game.Contains("Ready for the next question?")) << "no question result page in the tutorial";

  // The choose-categories screen with its dialog; the tiles are covered until the dialog closes.
  ASSERT_TRUE(game.ReadUntilContains("== Choose your categories ==")) << game.Output();
  ASSERT_TRUE(Tap(game, "OK")) << game.Output();
  ASSERT_TRUE(Tap(game, "History")) << game.Output();
  ASSERT_TRUE(game.ReadUntilContains("1 category chosen")) << game.Output();
  ASSERT_TRUE(Tap(game, "Science")) << game.Output();
  ASSERT_TRUE(game.ReadUntilContains("2 categories chosen")) << game.Output();
  ASSERT_TRUE(game.ReadUntil([](const std::string& line) { return line == "Continue"; })) << game.Output();
  EXPECT_EQ(NumberInLastDrawing(game, "Continue"), 0) << "two categories leave continue disabled";
  const int animals = NumberInLastDrawing(game, "Animals");
  ASSERT_GT(animals, 0) << game.Output();
  game.Type(std::to_string(animals));
  ASSERT_TRUE(game.ReadUntilContains("3 categories chosen")) << game.Output();
  ASSERT_TRUE(Tap(game, "Continue")) << game.Output();

  // Unlocked one by one, last chosen first; then home with the tutorial finished and saved.
  ASSERT_TRUE(game.ReadUntilContains("TutorialStep 'BackToHomeScreen' -> 'Finish'")) << game.Output();
  ASSERT_TRUE(game.ReadUntilContains("Game saved local!")) << "the tutorial's end saves at once\n" << game.Output();
  // The store's writer puts the save on disk off the frame, so the file follows the log line.
  for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
       StoredPreference(gameData, "TutorialStep") != 3 && std::chrono::steady_clock::now() < until;)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::vector<std::string> purchases;
  bool choosing = false;
  for (const auto& line : game.Lines()) {
    choosing = choosing || line == "== Choose your categories ==";
    if (!choosing) continue;
    if (line.find("added ") != std::string::npos && line.find(" as last played category!") != std::string::npos)
      purchases.push_back(line.substr(line.find("added ") + 6, line.find(" as last") - line.find("added ") - 6));
  }
  EXPECT_EQ(purchases, (std::vector<std::string>{"animals", "science", "history"})) << game.Output();
  EXPECT_EQ(StoredPreference(gameData, "TutorialStep"), 3);
  for (const char* key : {"LastPlayedQuizCategories", "LastPlayedCategoryQuestionsSave"})
    EXPECT_EQ(StoredPreference(gameData, key).dump().find("tutorial"), std::string::npos)
        << key << " holds the tutorial quiz: " << StoredPreference(gameData, key).dump();
  ASSERT_TRUE(game.ReadUntilContains("== Home ==")) << game.Output();
  ASSERT_TRUE(game.ReadUntilContains("Coin boost active")) << game.Output();
  // Its dialog has no close button: `back` says so rather than tapping OK, and says that nothing
  // is open once the home screen shows alone. (The drawing is not printed again, so the OK
  // button's number is read before.)
  const int ok = ReadButtonNumber(game, "OK");
  ASSERT_GT(ok, 0) << game.Output();
  game.Type("back");
  ASSERT_TRUE(game.ReadUntilContains("(this dialog has no close button: tap one of its buttons)"))
      << game.Output();
  game.Type(std::to_string(ok));
  const int play = ReadButtonNumber(game, "Play a quiz");
  ASSERT_GT(play, 0) << game.Output();
  game.Type("back");
  ASSERT_TRUE(game.ReadUntilContains("(nothing to close)")) << game.Output();

  // A normal quiz in an owned category: the reward banner shows and the coins arrive.
  // Quiz time's row of the player's categories holds the chosen ones, first chosen in front, and never
  // the tutorial quiz; the quiz starts from that row.
  game.Type(std::to_string(play));
  ASSERT_TRUE(game.ReadUntilContains("New categories")) << game.Output();
  std::vector<DrawnButton> lastPlayed;
  for (size_t i = game.Lines().size(); i-- > 0 && game.Lines()[i] != "Your categories (last played first)";) {
    const DrawnButton button = ParseButton(game.Lines()[i]);
    if (button.number > 0) lastPlayed.insert(lastPlayed.begin(), button);
  }
  std::vector<std::string> rowNames;
  for (const auto& tile : lastPlayed) rowNames.push_back(tile.label.substr(0, tile.label.find(' ')));
  ASSERT_GE(rowNames.size(), 3u) << game.Output();
  EXPECT_EQ(std::vector<std::string>(rowNames.begin(), rowNames.begin() + 3),
            (std::vector<std::string>{"History", "Science", "Animals"})) << game.Output();
  EXPECT_EQ(std::find(rowNames.begin(), rowNames.end(), "Tutorial"), rowNames.end()) << game.Output();
  game.Type(std::to_string(lastPlayed.front().number));
  ASSERT_TRUE(Tap(game, "Start quiz")) << game.Output();
  for (int i = 0; i < kQuestionsPerQuiz; ++i) ASSERT_TRUE(AnswerRight(game, rightAnswers)) << "question " << i + 1 << "\n" << game.Output();
  ASSERT_TRUE(game.ReadUntilContains(std::to_string(kQuestionsPerQuiz) + " Questions correct")) << game.Output();
  int reward = 0;
  for (const auto& line : game.Lines())
    if (line.size() > 1 && line[0] == '+' && std::isdigit(static_cast<unsigned char>(line[1]))) reward = std::stoi(line.substr(1));
  ASSERT_GT(reward, 0) << game.Output();
  ASSERT_TRUE(Tap(game, "Back to quiz time")) << game.Output();
  ASSERT_TRUE(game.ReadUntilContains("You earned " + std::to_string(reward) + " coins")) << game.Output();
  ASSERT_TRUE(Tap(game, "Close")) << game.Output();
  ASSERT_TRUE(Tap(game, "Home")) << game.Output();
  ASSERT_TRUE(game.ReadUntil([&](const std::string& line) {
    const DrawnButton button = ParseButton(line);
    return button.label == "Coins " + std::to_string(kStartCoins + 2 * reward);
  })) << "the tutorial quiz and this one each earned the reward\n" << game.Output();
  // Below the first-time coin bar the intro coin boost still runs, and its bar shows.
  ASSERT_LT(kStartCoins + 2 * reward, 100);
  EXPECT_TRUE(game.ReadUntilContains("Coin boost x10")) << game.Output();
  EXPECT_FALSE(game.Contains("Coin limit reached")) << game.Output();

  // A locked category dearer than the player's coins opens the not-enough dialog, not a purchase.
  ASSERT_TRUE(Tap(game, "Play a quiz")) << game.Output();
  ASSERT_TRUE(Tap(game, "Movies 400")) << game.Output();
  ASSERT_TRUE(game.ReadUntil([](const std::string& line) { return line.rfind("-- ", 0) == 0; })) << game.Output();
  ASSERT_TRUE(game.ReadUntil([](const std::string& line) {
    const DrawnButton button = ParseButton(line);
    return button.number > 0 && button.label.find("400") != std::string::npos && button.label.rfind("Movies", 0) != 0;
  })) << game.Output();
  // The dialog's main button carries the price.
  int buy = 0;
  for (const auto& line : game.Lines()) {
    const DrawnButton button = ParseButton(line);
    if (button.number > 0 && button.label.find("400") != std::string::npos && button.label != "Movies 400") buy = button.number;
  }
  ASSERT_GT(buy, 0);
  game.Type(std::to_string(buy));
  EXPECT_TRUE(game.ReadUntilContains("Not enough coins")) << game.Output();
  EXPECT_EQ(game.Quit(), 0);
  EXPECT_FALSE(game.Contains("added movies as last played category!")) << game.Output();
}

}  // namespace

namespace {

// Commands piped in before the game shows anything wait for what they name: the first one taps
// the legal screen's button, and the quit after it waits its turn.
TEST(FirstRunEndToEndTest, NewPlayer_PipedCommandsWaitForTheirButtonAndRunInOrder) {
  TempFolder temp;
  DevServer server;
  ASSERT_TRUE(server.Start(temp.Path() / "devserver", 0));
  const fs::path gameData = temp.Path() / "game";
  WriteJson(temp.Path() / "settings.json", GameSettings(server.Base(), gameData));

  Game game;
  ASSERT_TRUE(game.Start(temp.Path() / "settings.json", 55, true));
  game.Type("1");
  game.Type("quit");
  EXPECT_EQ(game.WaitForExit(), 0);
  EXPECT_TRUE(game.Contains("== Before you start ==")) << game.Output();
  EXPECT_FALSE(game.Contains("(no button 1)")) << game.Output();
  std::ifstream saved(gameData / "prefs.json");
  const std::string prefs((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
  EXPECT_NE(prefs.find("AgreedPrivacyPolicyVersion"), std::string::npos) << "the tap accepted the terms\n" << prefs;
}

}  // namespace
