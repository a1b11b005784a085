// Shared pieces of the end-to-end tests: a temporary folder, the devserver and the game as
// child processes, the game's settings file and a returning player's stored preferences.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/e2e/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace e2e {

namespace fs = std::filesystem;

using TempFolder = testing_support::TempFolder;

// The devserver on loopback with its database in a folder of the test.
class DevServer {
 public:
  // Port 0 picks a free port; the port the server printed is kept.
  // sharedData names another folder of authored data than the repository's; extraArgs are
  // further options (e.g. {"--converter-seconds", "3"} for a short converter run).
  bool Start(const fs::path& dataFolder, int port = 0, const fs::path& sharedData = {},
             const std::vector<std::string>& extraArgs = {}) {
    std::vector<std::string> args = {"--port", std::to_string(port), "--data", dataFolder.string(), "--quiet"};
    if (!sharedData.empty()) args.insert(args.end(), {"--shared-data", sharedData.string()});
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    if (!process_.Start(VELMORA_DEVSERVER_EXE, args)) return false;
    const std::string marker = "devserver listening on 127.0.0.1:";
    std::string first;
    if (!process_.ReadUntil([&](const std::string& line) {
          first = line;
          return line.find(marker) != std::string::npos;
        }))
      return false;
    port_ = std::stoi(first.substr(first.find(marker) + marker.size()));
    return port_ > 0;
  }
  void Stop() { process_.Stop(); }
  int Port() const { return port_; }
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  ChildProcess process_;
  int port_ = 0;
};

// The settings that point the game at services on base (an address without a trailing "/").
inline nlohmann::json GameSettings(const std::string& base, const fs::path& dataFolder) {
  return nlohmann::json{
      {"backendUrl", base + "/api/"},
      {"backendDebugUrl", base + "/api/"},
      {"timeServerUrl", base + "/time"},
      {"balancingStorageUrl", base + "/storage/"},
      {"legalTextUrl", base + "/legal/privacy_[languageCode].txt"},
      {"termsTextUrl", base + "/legal/terms_[languageCode].txt"},
      {"storeUpdateUrl", base + "/store/update"},
      {"giphyApiUrl", base + "/giphy/"},
      {"fyberVideoCallbackUrl", base + "/partner/fyber/videos"},
      {"dataFolder", dataFolder.string()},
      {"language", "en"},
      {"region", "US"},
  };
}

inline void WriteJson(const fs::path& file, const nlohmann::json& value) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << value.dump(1) << "\n";
}

// A returning player's preference file: both legal texts accepted, the tutorial finished and
// the open-daily-tasks reminder seen an hour ago (so it does not open over the home screen).
inline void WriteReturningPlayer(const fs::path& dataFolder) {
  auto entry = [](int value) { return nlohmann::json{{"type", "int"}, {"value", value}}; };
  const int64_t anHourAgo =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count() -
      3600;
  WriteJson(dataFolder / "prefs.json", nlohmann::json{
                                           {"AgreedPrivacyPolicyVersion", entry(1)},
                                           {"AgreedGeneralTermsAndConditionsVersion", entry(1)},
                                           {"TutorialStep", entry(3)},
                                           {"LastDailyTaskReminderDateTimeUtc", {{"type", "int64"}, {"value", anHourAgo}}},
                                       });
}

// One run of the game: `velmora [play] --settings <file> --for <limit>`. The limit bounds every
// wait of a test; a test that saw what it needed quits the game early.
class Game {
 public:
  bool Start(const fs::path& settingsFile, double limitSeconds, bool play = false) {
    std::vector<std::string> args;
    if (play) args.push_back("play");
    // The log comes on standard error, which the tests read with the drawings.
    args.insert(args.end(), {"--settings", settingsFile.string(), "--for", std::to_string(limitSeconds), "--log", "-"});
    return process_.Start(VELMORA_EXE, args);
  }
  bool ReadUntilContains(const std::string& text) { return process_.ReadUntilContains(text); }
  bool ReadUntil(const std::function<bool(const std::string&)>& test) { return process_.ReadUntil(test); }
  void Type(const std::string& line) { process_.Write(line + "\n"); }
  // Asks the game to quit and reads the rest of its output.
  int Quit() {
    process_.Write("quit\n");
    return process_.Wait();
  }
  int WaitForExit() { return process_.Wait(); }
  // Kills the game with SIGKILL and reads what it wrote before.
  void Kill() { process_.Kill(); }

  const std::vector<std::string>& Lines() const { return process_.Lines(); }
  size_t Count(const std::string& text) const {
    return static_cast<size_t>(std::count_if(Lines().begin(), Lines().end(), [&](const std::string& l) {
      return l.find(text) != std::string::npos;
    }));
  }
  bool Contains(const std::string& text) const { return Count(text) > 0; }
  // Whether a line from index first of Lines() on holds the text, reading on until one does. A
  // drawing prints its rows top down, so a row above one already read is found this way too.
  bool SeenSince(size_t first, const std::string& text) {
    for (size_t i = first; i < Lines().size(); ++i)
      if (Lines()[i].find(text) != std::string::npos) return true;
    return ReadUntilContains(text);
  }
  // The lines that begin with the prefix, in order.
  std::vector<std::string> LinesStartingWith(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& l : Lines())
      if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
  }
  std::string Output() const {
    std::string all;
    for (const auto& l : Lines()) all += l + "\n";
    return all;
  }

 private:
  ChildProcess process_;
};

inline constexpr int kQuestionsPerQuiz = 3;

// The repository's authored data, linked into `folder`, with a tuning file edited by `edit`.
template <typename Edit>
fs::path DataWithTuning(const fs::path& folder, Edit edit) {
  const fs::path repository = VELMORA_DATA_DIR;
  fs::create_directories(folder);
  for (const auto& entry : fs::directory_iterator(repository)) {
    if (entry.path().filename() != "balancing.json") fs::create_directory_symlink(entry.path(), folder / entry.path().filename());
  }
  std::ifstream in(repository / "balancing.json");
  nlohmann::json tuning = nlohmann::json::parse(in, nullptr, false);
  edit(tuning);
  WriteJson(folder / "balancing.json", tuning);
  return folder;
}

// Data made by DataWithTuning in which a new devserver account starts with `coins` coins: its
// own copy of the devserver rules, and a first-time coin bar above those coins (the devserver
// keeps a new account below it; a returning player's coin bar is its card's price instead).
inline fs::path WithStartCoins(const fs::path& folder, int coins) {
  fs::remove(folder / "devserver");
  fs::copy(fs::path(VELMORA_DATA_DIR) / "devserver", folder / "devserver", fs::copy_options::recursive);
  std::ifstream rulesIn(folder / "devserver" / "rules.json");
  nlohmann::json rules = nlohmann::json::parse(rulesIn, nullptr, false);
  rules["StartCoins"] = coins;
  WriteJson(folder / "devserver" / "rules.json", rules);
  std::ifstream tuningIn(folder / "balancing.json");
  nlohmann::json tuning = nlohmann::json::parse(tuningIn, nullptr, false);
  tuning["FtuCoinBarMaxShared"] = coins + 1;
  WriteJson(folder / "balancing.json", tuning);
  return folder;
}

// The repository's authored data with a shorter quiz, so a whole round takes seconds, and the
// finished-offer list (which carries the server's balances) asked again on every screen change.
inline fs::path ShortQuizData(const fs::path& folder) {
  return DataWithTuning(folder, [](nlohmann::json& tuning) {
    tuning["QuestionsPerQuiz"] = kQuestionsPerQuiz;
    tuning["MinSecondsToUpdateOffersOnHomeScreenOpen"] = 0;
  });
}

// Question text -> its right answer, from the English sample content ("answer1" is the right one).
inline std::map<std::string, std::string> RightAnswers() {
  std::ifstream in(fs::path(VELMORA_DATA_DIR) / "content" / "quiz_content.json");
  const nlohmann::json content = nlohmann::json::parse(in, nullptr, false);
  std::map<std::string, std::string> answers;
  for (const auto& [category, questions] : content["en"]["questions"].items()) {
    for (const auto& [index, question] : questions.items()) {
      answers[question.value("question", "")] = question.value("answer1", "");
    }
  }
  return answers;
}

inline constexpr const char* kStartUpFinished = "Velmora | start-up finished";
inline constexpr const char* kHomeScreenOpened = "OpenScreen | 'None' -> 'HomeScreen'";

}  // namespace e2e
