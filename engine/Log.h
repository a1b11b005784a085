// The engine's log: debug, warning and error lines. The app writes them to standard output;
// tests capture them and assert the game's exact texts. Every line is one line of printable
// text: control characters in it (often from outside: feed titles, push ids) are escaped.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Debug(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);
  // The text as a line shows it: a control character becomes "\n", "\r", "\t" or "\x1b", a
  // C1 control or a bidirectional formatting mark "\u202e", a byte of no UTF-8 sequence "\xff".
  static std::string Escape(std::string_view text);

  // Where lines go besides the capture buffer; the default prints to standard output.
  static void SetSink(std::function<void(const LogLine&)> sink);
  static void SetConsoleEnabled(bool enabled);

  // Lines written since the last ClearCaptured(); kept for tests.
  static const std::vector<LogLine>& Captured();
  static void ClearCaptured();
  static bool Contains(std::string_view text);
  static size_t Count(std::string_view text);
};

}  // namespace engine
