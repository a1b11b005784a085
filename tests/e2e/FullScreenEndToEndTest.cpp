// A new player's session in the full-screen view of `velmora play`, run in a tmux window and
// read back from it as a person sees it: the legal screen, the home screen, a whole quiz with
// a wrong and right answers, the result, a dialog box opened and closed, and the quit.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/E2eSupport.h"

namespace {

using namespace e2e;

std::string Quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// A detached tmux server of the test's own (its socket in the test's folder) running one window.
class TmuxWindow {
 public:
  ~TmuxWindow() {
    if (!socket_.empty()) Run("kill-server");
    if (fifo_ >= 0) close(fifo_);
  }

  bool Start(const fs::path& folder, const std::string& command) {
    socket_ = (folder / "tmux.sock").string();
    const fs::path fifo = folder / "pane.fifo";
    if (mkfifo(fifo.c_str(), 0600) != 0) return false;
    fifo_ = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    if (fifo_ < 0) return false;
    // A UTF-8 terminal, as a player's is.
    if (Run("-u -f /dev/null new-session -d -x 120 -y 45 -s game -e LANG=C.UTF-8 -e LC_ALL=C.UTF-8 " +
            Quote(command)) != 0)
      return false;
    // Everything the game writes to its terminal also comes down the pipe, which wakes the waits.
    return Run("pipe-pane -t game -o " + Quote("cat >> " + fifo.string())) == 0;
  }

  std::string Capture() const {
    std::string out;
    if (FILE* p = popen(("tmux -u -S " + Quote(socket_) + " capture-pane -p -t game 2>/dev/null").c_str(), "r")) {
      char buf[4096];
      size_t n;
      while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
      pclose(p);
    }
    return out;
  }

  void Type(const std::string& text) {
    Run("send-keys -t game -l " + Quote(text));
    Run("send-keys -t game Enter");
  }

  // Waits until the window shows what the test asks for; false after a long quiet spell (a guard
  // against a hung run, not a measure of speed).
  bool WaitFor(const std::function<bool(const std::string&)>& test, std::string* shown = nullptr) {
    // A running countdown keeps the pipe busy, so the quiet spells alone never end a hung wait.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (int quiet = 0; quiet < 40 && std::chrono::steady_clock::now() < giveUp;) {
      const std::string pane = Capture();
      if (shown) *shown = pane;
      if (test(pane)) return true;
      pollfd fd{fifo_, POLLIN, 0};
      if (poll(&fd, 1, 500) <= 0) {
        ++quiet;
        continue;
      }
      char buf[4096];
      while (read(fifo_, buf, sizeof buf) > 0) {
      }
    }
    return false;
  }
  bool WaitForText(const std::string& text, std::string* shown = nullptr) {
    return WaitFor([&](const std::string& pane) { return pane.find(text) != std::string::npos; }, shown);
  }

  bool Running() const { return Capture().find_first_not_of(" \n") != std::string::npos; }

 private:
  int Run(const std::string& args) const {
    return std::system(("tmux -S " + Quote(socket_) + " " + args + " >/dev/null 2>&1").c_str());
  }

  std::string socket_;
  int fifo_ = -1;
};

// "[N] label" buttons as the window draws them, in order.
struct Button {
  int number;
  std::string label;
};
std::vector<Button> Buttons(const std::string& pane) {
  std::vector<Button> out;
  // A dialog's box border may close the line ("│", or "x" where the line characters are ASCII).
  static const std::regex button(R"(\[(\d+)\] (.*?)(?:\s+(?:│|x))?\s*$)");
  std::istringstream lines(pane);
  std::string line;
  while (std::getline(lines, line)) {
    std::smatch m;
    if (std::regex_search(line, m, button)) out.push_back({std::stoi(m[1]), m[2]});
  }
  return out;
}
int NumberOf(const std::string& pane, const std::string& label) {
  for (const Button& b : Buttons(pane))
    if (b.label.rfind(label, 0) == 0) return b.number;
  return 0;
}

std::string Trim(std::string s) {
  const size_t a = s.find_first_not_of(' ');
  const size_t b = s.find_last_not_of(' ');
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

class FullScreenEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
    // Both programs start under a umask that takes nothing away: their folders and files must
    // still be the user's alone.
    const mode_t umask = ::umask(0);
    const bool serving = server_.Start(temp_.Path() / "devserver", 0, ShortQuizData(temp_.Path() / "shared"));
    WriteJson(temp_.Path() / "settings.json", GameSettings(server_.Base(), temp_.Path() / "game"));
    const std::string command = std::string(VELMORA_EXE) + " play --settings " +
                                Quote((temp_.Path() / "settings.json").string()) + " --for 90";
    const bool started = serving && window_.Start(temp_.Path(), command);
    ::umask(umask);
    ASSERT_TRUE(serving);
    ASSERT_TRUE(started);
  }

  // Taps the button with the label once the window shows it.
  void Tap(const std::string& label) {
    std::string pane;
    ASSERT_TRUE(window_.WaitFor([&](const std::string& p) { return NumberOf(p, label) > 0; }, &pane))
        << "no button '" << label << "' in\n" << pane;
    screens_.push_back(pane);
    window_.Type(std::to_string(NumberOf(pane, label)));
  }

  // The question on the window and its four answers.
  bool Question(std::string& question, std::vector<Button>& answers) {
    std::string pane;
    const bool found = window_.WaitFor(
        [&](const std::string& p) {
          answers.clear();
          std::istringstream lines(p);
          std::string line, previous;
          bool afterReport = false;
          while (std::getline(lines, line)) {
            if (line.find("] Report question") != std::string::npos) {
              question = Trim(previous);
              afterReport = true;
            } else if (afterReport) {
              const auto b = Buttons(line);
              if (b.empty()) break;
              answers.push_back(b[0]);
            }
            previous = line;
          }
          return answers.size() == 4;
        },
        &pane);
    screens_.push_back(pane);
    return found;
  }

  TempFolder temp_;
  DevServer server_;
  TmuxWindow window_;
  std::vector<std::string> screens_;  // every window the test read a button from
};

TEST_F(FullScreenEndToEndTest, ANewPlayerPlaysAWholeQuizInTheFullScreenView) {
  std::string pane;
  ASSERT_TRUE(window_.WaitForText("Before you start", &pane)) << pane;
  ASSERT_NO_FATAL_FAILURE(Tap("Accept and continue"));
  ASSERT_NO_FATAL_FAILURE(Tap("Start the tutorial quiz"));
  const auto rightAnswers = RightAnswers();
  // The tutorial quiz: three questions answered right, then the player chooses three categories.
  for (int q = 0; q < 3; ++q) {
    std::string question;
    std::vector<Button> answers;
    ASSERT_TRUE(Question(question, answers)) << "tutorial question " << q + 1 << "\n" << screens_.back();
    const auto right = rightAnswers.find(question);
    ASSERT_NE(right, rightAnswers.end()) << question;
    for (const Button& a : answers) {
      if (a.label == right->second) window_.Type(std::to_string(a.number));
    }
    ASSERT_TRUE(window_.WaitFor([&](const std::string& p) { return p.find(question) == std::string::npos; }, &pane))
        << pane;
  }
  ASSERT_NO_FATAL_FAILURE(Tap("Back to quiz time"));
  ASSERT_TRUE(window_.WaitForText("Choose your categories", &pane)) << pane;
  ASSERT_NO_FATAL_FAILURE(Tap("OK"));
  for (const char* category : {"History", "Science", "Animals"}) ASSERT_NO_FATAL_FAILURE(Tap(category));
  ASSERT_NO_FATAL_FAILURE(Tap("Continue"));
  ASSERT_TRUE(window_.WaitForText("Coin boost active", &pane)) << pane;
  ASSERT_NO_FATAL_FAILURE(Tap("OK"));
  ASSERT_TRUE(window_.WaitFor([](const std::string& p) { return NumberOf(p, "Play a quiz") > 0; }, &pane)) << pane;
  EXPECT_NE(pane.find(" Home "), std::string::npos) << pane;
  // The balances, in words, after the tutorial quiz has paid its coins and taken its energy.
  EXPECT_TRUE(std::regex_search(pane, std::regex("Coins [0-9]+ · Diamonds 0 · Energy [0-9]+/[0-9]+"))) << pane;

  ASSERT_NO_FATAL_FAILURE(Tap("Play a quiz"));
  ASSERT_NO_FATAL_FAILURE(Tap("General Knowledge"));
  // The category's dialog is a box over the screen, whose buttons lose their numbers meanwhile.
  ASSERT_TRUE(window_.WaitForText("Ready for General Knowledge?", &pane)) << pane;
  EXPECT_NE(pane.find("┌"), std::string::npos) << pane;
  EXPECT_EQ(NumberOf(pane, "All categories"), 0) << pane;
  ASSERT_NO_FATAL_FAILURE(Tap("Start quiz"));
  ASSERT_TRUE(window_.WaitFor([](const std::string& p) { return p.find("Ready for General Knowledge?") == std::string::npos; },
                              &pane))
      << pane;

  for (int q = 0; q < kQuestionsPerQuiz; ++q) {
    std::string question;
    std::vector<Button> answers;
    ASSERT_TRUE(Question(question, answers)) << "question " << q + 1 << "\n" << screens_.back();
    const auto right = rightAnswers.find(question);
    ASSERT_NE(right, rightAnswers.end()) << question;
    // The first question is answered wrongly: the right answer is then marked.
    const bool answerRight = q > 0;
    for (const Button& a : answers) {
      if ((a.label == right->second) == answerRight) {
        window_.Type(std::to_string(a.number));
        break;
      }
    }
    if (!answerRight) {
      ASSERT_TRUE(window_.WaitForText(right->second + "  <- right answer", &pane)) << pane;
      screens_.push_back(pane);
    }
    // The next question (or the result) replaces this one.
    ASSERT_TRUE(window_.WaitFor([&](const std::string& p) { return p.find(question) == std::string::npos; }, &pane))
        << pane;
  }
  ASSERT_TRUE(window_.WaitForText(std::to_string(kQuestionsPerQuiz - 1) + " Questions correct", &pane)) << pane;
  screens_.push_back(pane);
  ASSERT_NO_FATAL_FAILURE(Tap("Back to quiz time"));
  ASSERT_TRUE(window_.WaitForText("Quiz time", &pane)) << pane;
  screens_.push_back(pane);

  window_.Type("quit");
  ASSERT_TRUE(window_.WaitFor([this](const std::string&) { return !window_.Running(); })) << "the game did not quit";

  // Every window read shows the game only: no log line and no sprite name.
  for (const std::string& screen : screens_) {
    for (const char* leak : {"Image_", "Velmora |", "WARNING", "GetRequest", "###", "OpenScreen |"})
      EXPECT_EQ(screen.find(leak), std::string::npos) << leak << " in\n" << screen;
  }
  // The log went to its file in the data folder instead.
  std::ifstream log(temp_.Path() / "game" / "velmora.log");
  const std::string logged((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_NE(logged.find("Velmora | quit"), std::string::npos);

  const auto modeOf = [](const fs::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 07777u;
  };
  EXPECT_EQ(modeOf(temp_.Path() / "game"), 0700u);
  EXPECT_EQ(modeOf(temp_.Path() / "game" / "velmora.log"), 0600u);
  EXPECT_EQ(modeOf(temp_.Path() / "game" / "prefs.json"), 0600u);
  EXPECT_EQ(modeOf(temp_.Path() / "devserver"), 0700u);
  EXPECT_EQ(modeOf(temp_.Path() / "devserver" / "devserver.sqlite3"), 0600u);
}

// The figures a pane shows: the top bar's balances ("Coins 230 · Diamonds 0 · Energy 4/5").
struct TopBar {
  int coins = -1;
  int energy = -1;
  int diamonds = -1;
};
TopBar TopBarOf(const std::string& pane) {
  static const std::regex bar("Coins ([0-9]+) · Diamonds ([0-9]+) · Energy ([0-9]+)/");
  std::smatch m;
  TopBar out;
  if (std::regex_search(pane, m, bar)) out = {std::stoi(m[1]), std::stoi(m[3]), std::stoi(m[2])};
  return out;
}

// A figure of the user block ("coins", "gold", "id") in the last backend answer logged so far
// ("### message: [200] ..."); -1 before there is one.
int LoggedServerFigure(const fs::path& log, const std::string& field) {
  std::ifstream in(log);
  std::string line;
  int figure = -1;
  while (std::getline(in, line)) {
    if (line.rfind("### message: [200] ", 0) != 0) continue;
    const auto body = nlohmann::json::parse(line.substr(line.rfind(" {") + 1), nullptr, false);
    if (body.is_object() && body.contains("user") && body["user"].is_object() &&
        body["user"].contains(field) && body["user"][field].is_number_integer())
      figure = body["user"][field].get<int>();
  }
  return figure;
}
int LoggedServerCoins(const fs::path& log) {
  return LoggedServerFigure(log, "coins");
}

// Whether the log holds at least `count` requests of the address and an answer after the last.
bool LoggedAnswered(const fs::path& log, const std::string& address, size_t count) {
  std::ifstream in(log);
  std::string line;
  size_t requests = 0;
  bool answered = false;
  while (std::getline(in, line)) {
    if (line == "ServerRequest:" + address) {
      ++requests;
      answered = false;
    } else if (line.rfind("Post-Request ", 0) == 0) {
      answered = true;
    }
  }
  return requests >= count && answered;
}

// A new player's longer session: the tutorial, several quizzes in a row (each round also starts
// a partner interstitial, as the tuning asks after its first question), an energy refill by a
// partner video, a converter run collected too early and then after its time, a payout of
// credited diamonds and an offer wall.
class NewPlayerSessionTest : public FullScreenEndToEndTest {
 protected:
  void SetUp() override {
    if (std::system("command -v tmux >/dev/null 2>&1") != 0)
      GTEST_SKIP() << "tmux is not installed";
    const fs::path shared = DataWithTuning(temp_.Path() / "shared", [](nlohmann::json& tuning) {
      tuning["QuestionsPerQuiz"] = kQuestionsPerQuiz;
      tuning["MinSecondsToUpdateOffersOnHomeScreenOpen"] = 0;
      tuning["RewardedVideoAfterQuizQuestion"] = nlohmann::json::array({1});
    });
    ASSERT_TRUE(server_.Start(temp_.Path() / "devserver", 0, shared,
                              {"--converter-seconds", std::to_string(kConverterSeconds)}));
    nlohmann::json settings = GameSettings(server_.Base(), temp_.Path() / "game");
    settings["fyberVideoLoadSeconds"] = 0.1;
    WriteJson(temp_.Path() / "settings.json", settings);
    const std::string command = std::string(VELMORA_EXE) + " play --settings " +
                                Quote((temp_.Path() / "settings.json").string()) + " --for 400";
    ASSERT_TRUE(window_.Start(temp_.Path(), command));
  }

  // Answers every question of the round shown, the first one wrongly and the rest rightly.
  void PlayRound(const std::map<std::string, std::string>& rightAnswers, int& right) {
    right = 0;
    for (int q = 0; q < kQuestionsPerQuiz; ++q) {
      std::string question, pane;
      std::vector<Button> answers;
      ASSERT_TRUE(Question(question, answers)) << "question " << q + 1 << "\n" << screens_.back();
      const auto answer = rightAnswers.find(question);
      ASSERT_NE(answer, rightAnswers.end()) << question;
      for (const Button& a : answers) {
        if ((a.label == answer->second) == (q > 0)) {
          window_.Type(std::to_string(a.number));
          break;
        }
      }
      right += q > 0 ? 1 : 0;
      ASSERT_TRUE(window_.WaitFor(
          [&](const std::string& p) { return p.find(question) == std::string::npos; }, &pane))
          << pane;
    }
  }

  fs::path Log() const { return temp_.Path() / "game" / "velmora.log"; }

  // A converter run on the devserver lasts this long, whatever its card says.
  static constexpr int kConverterSeconds = 8;
};

TEST_F(NewPlayerSessionTest, EveryStepOfASessionAnswersOnScreenWithTheServersFigures) {
  std::string pane;
  ASSERT_TRUE(window_.WaitForText("Before you start", &pane)) << pane;
  ASSERT_NO_FATAL_FAILURE(Tap("Accept and continue"));
  ASSERT_NO_FATAL_FAILURE(Tap("Start the tutorial quiz"));
  const auto rightAnswers = RightAnswers();
  int right = 0;
  ASSERT_NO_FATAL_FAILURE(PlayRound(rightAnswers, right));
  ASSERT_NO_FATAL_FAILURE(Tap("Back to quiz time"));
  ASSERT_NO_FATAL_FAILURE(Tap("OK"));
  for (const char* category : {"History", "Science", "Animals"})
    ASSERT_NO_FATAL_FAILURE(Tap(category));
  ASSERT_NO_FATAL_FAILURE(Tap("Continue"));
  ASSERT_TRUE(window_.WaitForText("Coin boost active", &pane)) << pane;
  ASSERT_NO_FATAL_FAILURE(Tap("OK"));
  ASSERT_NO_FATAL_FAILURE(Tap("Play a quiz"));

  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ASSERT_NO_FATAL_FAILURE(Tap("General Knowledge"));
    ASSERT_NO_FATAL_FAILURE(Tap("Start quiz"));
    ASSERT_NO_FATAL_FAILURE(PlayRound(rightAnswers, right));
    const int booked = right * 10;
    ASSERT_TRUE(window_.WaitForText(std::to_string(right) + " Questions correct", &pane)) << pane;
    EXPECT_NE(pane.find("+" + std::to_string(booked)), std::string::npos) << pane;
    ASSERT_NO_FATAL_FAILURE(Tap("Back to quiz time"));
    // Leaving the quiz screen shows the round's banner, with the server's coins on top.
    ASSERT_TRUE(window_.WaitForText("You earned " + std::to_string(booked) + " coins", &pane))
        << pane;
    screens_.push_back(pane);
    ASSERT_TRUE(window_.WaitFor(
        [&](const std::string& p) {
          return TopBarOf(p).coins >= 0 && TopBarOf(p).coins == LoggedServerCoins(Log());
        },
        &pane))
        << "server " << LoggedServerCoins(Log()) << "\n"
        << pane;
    // The banner goes by itself; a dialog it leaves (the app rating) is closed with back.
    ASSERT_TRUE(window_.WaitFor([](const std::string& p) { return p.find("You earned") == std::string::npos; },
                                &pane))
        << pane;
    if (round != 2 && pane.find("┌") != std::string::npos) window_.Type("back");
    if (round == 2) {
      // A new account's coins start below a first-time player's coin bar; the second round's
      // coins and its daily task fill it: its dialog follows that banner and leads to the bank,
      // which introduces the diamond cards once.
      ASSERT_TRUE(window_.WaitForText("Your coin bar is full", &pane)) << pane;
      ASSERT_NO_FATAL_FAILURE(Tap("OK"));
      ASSERT_TRUE(window_.WaitForText("Unlock a diamond card", &pane)) << pane;
      ASSERT_NO_FATAL_FAILURE(Tap("OK"));
      window_.Type("screen QuizTime");
    }
  }

  // Energy by a partner video: while it plays the screen names both ways to end it.
  const int energyBefore = TopBarOf(pane).energy;
  window_.Type("screen Energy");
  ASSERT_NO_FATAL_FAILURE(Tap("Watch a video for energy"));
  ASSERT_TRUE(window_.WaitForText("video finish", &pane)) << pane;
  EXPECT_NE(pane.find("video abort"), std::string::npos) << pane;
  screens_.push_back(pane);
  window_.Type("video finish");
  ASSERT_TRUE(window_.WaitForText("(video watched to its end)", &pane)) << pane;
  ASSERT_TRUE(window_.WaitFor(
      [](const std::string& p) {
        return std::regex_search(p, std::regex("You got [0-9]+ energy"));
      },
      &pane))
      << pane;
  ASSERT_NO_FATAL_FAILURE(Tap("Close"));
  ASSERT_TRUE(window_.WaitFor(
      [&](const std::string& p) { return TopBarOf(p).energy > energyBefore; }, &pane))
      << pane;

  // A converter run: a collect before its time has passed is asked and pays nothing.
  const std::string actions = server_.Base() + "/api//actions";
  window_.Type("screen Bank Bank_Bank");
  ASSERT_NO_FATAL_FAILURE(Tap("100 coins ="));
  // The server books the start after the tap and before the screen shows it, in whole seconds:
  // its run cannot be done a second before the run's time after the tap, and is done by the
  // run's time after the screen showed it.
  const auto notDoneBefore = std::chrono::steady_clock::now() +
                             std::chrono::seconds(kConverterSeconds) - std::chrono::seconds(1);
  ASSERT_TRUE(window_.WaitForText("Slot 1: converting", &pane)) << pane;
  const auto runDone = std::chrono::steady_clock::now() + std::chrono::seconds(kConverterSeconds);
  ASSERT_NO_FATAL_FAILURE(Tap("Collect diamonds"));
  // The second converter request of the session (the start was the first) has its answer.
  ASSERT_TRUE(
      window_.WaitFor([&](const std::string&) { return LoggedAnswered(Log(), actions, 2); }, &pane))
      << pane;
  ASSERT_LT(std::chrono::steady_clock::now(), notDoneBefore)
      << "the early collect came too late to show anything";
  ASSERT_TRUE(window_.WaitForText("Slot 1: converting", &pane)) << pane;
  EXPECT_EQ(TopBarOf(pane).diamonds, 0) << pane;
  EXPECT_NE(pane.find("Ready to collect: 0"), std::string::npos) << pane;
  EXPECT_EQ(pane.find("Conversion done!"), std::string::npos) << pane;
  EXPECT_NE(pane.find("(asking the server to end the run: it pays once the run's time has passed)"),
            std::string::npos)
      << pane;

  // A payout of diamonds a partner credited: the e-mail typed, the terms toggled, then Send.
  const int userId = LoggedServerFigure(Log(), "id");
  ASSERT_GT(userId, 0);
  httplib::Client client("127.0.0.1", server_.Port());
  const auto credited =
      client.Post("/test/transactions",
                  "user_id=" + std::to_string(userId) + "&type=test&amount=500&currency=gold",
                  "application/x-www-form-urlencoded");
  ASSERT_TRUE(credited && credited->status == 200) << (credited ? credited->body : "no answer");
  window_.Type("screen HomeScreen");
  window_.Type("screen Bank Bank_Vouchers");
  // The early collect booked no diamond on the server either.
  ASSERT_TRUE(window_.WaitFor(
      [&](const std::string& p) {
        return TopBarOf(p).diamonds == 500 && LoggedServerFigure(Log(), "gold") == 500;
      },
      &pane))
      << "server " << LoggedServerFigure(Log(), "gold") << "\n"
      << pane;
  ASSERT_NO_FATAL_FAILURE(Tap("5$ voucher"));
  ASSERT_TRUE(window_.WaitForText("Your email address", &pane)) << pane;
  const int field = NumberOf(pane, "<E-mail>");
  ASSERT_GT(field, 0) << pane;
  window_.Type(std::to_string(field) + " player@example.com");
  ASSERT_TRUE(window_.WaitForText("<player@example.com>", &pane)) << pane;
  // Send waits for the terms.
  EXPECT_EQ(NumberOf(pane, "Send"), 0) << pane;
  ASSERT_NO_FATAL_FAILURE(Tap("[ ] I accept"));
  ASSERT_NO_FATAL_FAILURE(Tap("Send"));
  ASSERT_TRUE(window_.WaitForText("Payout requested!", &pane)) << pane;
  EXPECT_NE(pane.find("5$ voucher from Amazon"), std::string::npos) << pane;
  screens_.push_back(pane);
  window_.Type("back");
  ASSERT_TRUE(window_.WaitForText("Payout in progress", &pane)) << pane;
  window_.Type("screen HomeScreen");
  window_.Type("screen Bank Bank_Vouchers");
  ASSERT_TRUE(window_.WaitFor(
      [&](const std::string& p) {
        return p.find("Payout in progress") != std::string::npos && TopBarOf(p).diamonds == 0 &&
               LoggedServerFigure(Log(), "gold") == 0;
      },
      &pane))
      << "server " << LoggedServerFigure(Log(), "gold") << "\n"
      << pane;

  // The converter run collected after its time: the diamond arrives, as the server booked it.
  window_.Type("screen Bank Bank_Bank");
  ASSERT_TRUE(window_.WaitForText("Slot 1: converting", &pane)) << pane;
  std::this_thread::sleep_until(runDone);  // the server's run time; the screen shows the card's
  ASSERT_NO_FATAL_FAILURE(Tap("Collect diamonds"));
  ASSERT_TRUE(window_.WaitForText("Conversion done!", &pane)) << pane;
  EXPECT_NE(pane.find("+1"), std::string::npos) << pane;
  screens_.push_back(pane);
  ASSERT_NO_FATAL_FAILURE(Tap("Collect"));
  window_.Type("screen HomeScreen");
  window_.Type("screen Bank Bank_Bank");
  ASSERT_TRUE(window_.WaitFor(
      [&](const std::string& p) {
        return p.find("Slot 1: free") != std::string::npos && TopBarOf(p).diamonds == 1 &&
               LoggedServerFigure(Log(), "gold") == 1;
      },
      &pane))
      << "server " << LoggedServerFigure(Log(), "gold") << "\n"
      << pane;

  // An offer wall tapped on the Earn coins screen says on screen what it opens.
  ASSERT_NO_FATAL_FAILURE(Tap("Earn"));
  ASSERT_TRUE(window_.WaitForText("Complete offers", &pane)) << pane;
  ASSERT_NO_FATAL_FAILURE(Tap("Partner offers"));
  EXPECT_TRUE(window_.WaitFor(
      [](const std::string& p) {
        std::istringstream lines(p);
        std::string line;
        while (std::getline(lines, line))
          if (Trim(line).rfind("(offer wall", 0) == 0) return true;
        return false;
      },
      &pane))
      << pane;

  window_.Type("quit");
  ASSERT_TRUE(window_.WaitFor([this](const std::string&) { return !window_.Running(); }))
      << "the game did not quit";
  for (const std::string& screen : screens_) {
    for (const char* leak : {"Image_", "Velmora |", "WARNING", "GetRequest", "###"})
      EXPECT_EQ(screen.find(leak), std::string::npos) << leak << " in\n" << screen;
  }
}

}  // namespace
