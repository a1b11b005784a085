// What the end-to-end tests of `velmora play` share: taps on the buttons the terminal draws and
// the right answer of each question shown.
#pragma once

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "tests/e2e/E2eSupport.h"

namespace e2e {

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
// Reads on until a button whose label starts with `label` is drawn; its number, 0 if none.
inline int ReadButtonNumber(Game& game, const std::string& label) {
  int number = 0;
  game.ReadUntil([&](const std::string& line) {
    const DrawnButton button = ParseButton(line);
    if (button.number > 0 && button.label.rfind(label, 0) == 0) number = button.number;
    return number > 0;
  });
  return number;
}

inline bool Tap(Game& game, const std::string& label) {
  const int number = ReadButtonNumber(game, label);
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
    } else if (reportNumber > 0 && button.number > 0) {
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

// The lines of the next drawing of a screen with that title, up to the navigation bar's last
// button.
inline std::vector<std::string> NextDrawing(Game& game, const std::string& title) {
  std::vector<std::string> lines;
  bool in = false;
  game.ReadUntil([&](const std::string& line) {
    if (line == "== " + title + " ==") {
      in = true;
      lines.clear();
      return false;
    }
    if (!in) return false;
    lines.push_back(line);
    return ParseButton(line).label == "Profile";
  });
  return lines;
}

// Reads up to the next line that holds `prefix` and puts what follows it on that line in `rest`.
inline bool ReadAfter(Game& game, const std::string& prefix, std::string& rest) {
  return game.ReadUntil([&](const std::string& line) {
    const size_t at = line.find(prefix);
    if (at == std::string::npos) return false;
    rest = line.substr(at + prefix.size());
    return true;
  });
}

}  // namespace e2e
