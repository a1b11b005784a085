#include "engine/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

// Lines kept in memory; past it the older half goes (the console and the log file keep all).
constexpr size_t kMaxCaptured = 20000;

struct LogState {
  std::mutex mutex;
  std::vector<LogLine> captured;
  std::function<void(const LogLine&)> sink;
  bool console = true;
};

LogState& State() {
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "";
    case LogLevel::Warning: return "WARNING: ";
    case LogLevel::Error: return "ERROR: ";
  }
  return "";
}

}  // namespace

void Log::Debug(std::string_view text) { Write(LogLevel::Debug, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  std::function<void(const LogLine&)> sink;
  LogLine line{level, std::string(text)};
  {
    std::lock_guard lock(s.mutex);
    if (s.captured.size() >= kMaxCaptured) {
      s.captured.erase(s.captured.begin(), s.captured.begin() + kMaxCaptured / 2);
    }
    s.captured.push_back(line);
    sink = s.sink;
    if (s.console && !sink) {
      std::FILE* out = level == LogLevel::Debug ? stdout : stderr;
      std::fprintf(out, "%s%s\n", Prefix(level), line.text.c_str());
      std::fflush(out);
    }
  }
  if (sink) sink(line);
}

void Log::SetSink(std::function<void(const LogLine&)> sink) {
  std::lock_guard lock(State().mutex);
  State().sink = std::move(sink);
}

void Log::SetConsoleEnabled(bool enabled) {
  std::lock_guard lock(State().mutex);
  State().console = enabled;
}

const std::vector<LogLine>& Log::Captured() { return State().captured; }

void Log::ClearCaptured() {
  std::lock_guard lock(State().mutex);
  State().captured.clear();
}

bool Log::Contains(std::string_view text) { return Count(text) > 0; }

size_t Log::Count(std::string_view text) {
  std::lock_guard lock(State().mutex);
  size_t n = 0;
  for (const LogLine& line : State().captured) n += line.text == text ? 1 : 0;
  return n;
}

}  // namespace engine
