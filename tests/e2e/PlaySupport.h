// What the end-to-end tests of `velmora play` share: authored data with a short quiz, the right
// answers of the sample content, and taps on the buttons the terminal draws.
#pragma once

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "tests/e2e/E2eSupport.h"

namespace e2e {

inline constexpr int kQuestionsPerQuiz = 3;

// The repository's authored data with a shorter quiz, so a whole round takes seconds, and the
// finished-offer list (which carries the server's balances) asked again on every screen change.
inline fs::path ShortQuizData(const fs::path& folder) {
  const fs::path repository = VELMORA_DATA_DIR;
  fs::create_directories(folder);
  for (const auto& entry : fs::directory_iterator(repository)) {
    if (entry.path().filename() != "balancing.json") fs::create_directory_symlink(entry.path(), folder / entry.path().filename());
  }
  std::ifstream in(repository / "balancing.json");
  nlohmann::json tuning = nlohmann::json::parse(in, nullptr, false);
  tuning["QuestionsPerQuiz"] = kQuestionsPerQuiz;
  tuning["MinSecondsToUpdateOffersOnHomeScreenOpen"] = 0;
  WriteJson(folder / "balancing.json", tuning);
  return folder;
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

// A drawn button line "[N] label": its number and label.
struct DrawnButton {
  int number = 0;
  std::string label;
};

inline DrawnButton ParseButton(const std::string& line) {
  static const std::regex pattern(R"(^\[(\d+)\] (.*)$)");
  std::smatch match;
  if (!std::regex_match(line, match, pattern)) return {};
  return {std::stoi(match[1]), match[2]};
}

// Types the number of the first button drawn from now on whose label starts with label.
inline bool Tap(Game& game, const std::string& label) {
  int number = 0;
  game.ReadUntil([&](const std::string& line) {
    const DrawnButton button = ParseButton(line);
    if (button.number > 0 && button.label.rfind(label, 0) == 0) number = button.number;
    return number > 0;
  });
  if (number == 0) return false;
  game.Type(std::to_string(number));
  return true;
}

// Waits for the next question with its four tappable answers and taps the right one.
inline bool AnswerRight(Game& game, const std::map<std::string, std::string>& rightAnswers) {
  std::string question;
  int reportNumber = 0;
  std::vector<DrawnButton> answers;
  std::string previous;
  game.ReadUntil([&](const std::string& line) {
    const DrawnButton button = ParseButton(line);
    if (button.label == "Report question") {
      question = previous;  // the question text is drawn just above its report button
      reportNumber = button.number;
      answers.clear();
    } else if (reportNumber > 0 && button.number == reportNumber + 1 + static_cast<int>(answers.size())) {
      answers.push_back(button);
    } else {
      reportNumber = 0;
    }
    previous = line;
    return answers.size() == 4;
  });
  const auto right = rightAnswers.find(question);
  if (answers.size() != 4 || right == rightAnswers.end()) return false;
  for (const auto& answer : answers) {
    if (answer.label == right->second) {
      game.Type(std::to_string(answer.number));
      return true;
    }
  }
  return false;
}

}  // namespace e2e
