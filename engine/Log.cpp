/*
 * Turns each message into one escaped line, stores it in a bounded buffer and then passes it to
 * the sink or, when no sink is set, to the console if that is enabled. Buffer, sink and console
 * flag live in one process-wide state, and writers and setters take its mutex. Searches compare
 * with the escaped text, not with what the caller passed in.
 */
#include "engine/Log.h"

#include <algorithm>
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
  // Built on first use, so logging works even from another file's static initialiser.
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

// The length of the well-formed UTF-8 sequence at text[i] and its code point; 0 when the
// bytes there are no such sequence.
size_t Utf8Sequence(std::string_view text, size_t i, char32_t& code) {
  const auto lead = static_cast<unsigned char>(text[i]);
  size_t length = 0;
  // 0xC0 and 0xC1 could only start overlong forms of ASCII, and leads above 0xF4 would pass
  // 0x10FFFF, so both fall through to 0.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: E2 80 AE goes 0x2, 0x80, 0x202E.
    code = (code << 6) | (next & 0x3F);
  }
  // The lead byte cannot rule these out: E0 80 80 decodes to 0, and ED A0 80 to the surrogate
  // 0xD800.
  const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
  const bool outside = (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF;
  return overlong || outside ? 0 : length;
}

// C1 controls and the bidirectional formatting marks, which reorder what follows them.
bool IsHiddenControl(char32_t code) {
  return (code >= 0x80 && code <= 0x9F) || code == 0x061C || code == 0x200E || code == 0x200F ||
         (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}

void AppendHex(std::string& out, const char* prefix, unsigned value, int digits) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += prefix;
  // Highest digit first with leading zeros kept: 0x0b in two digits gives "0b".
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += kHex[(value >> shift) & 0xF];
}

}  // namespace

std::string Log::Escape(std::string_view text) {
  const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte < 0x7F;
  });
  if (plain) return std::string(text);
  std::string out;
  out.reserve(text.size() + 16);
  for (size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x20 && byte < 0x7F) {
      out += text[i++];
      continue;
    }
    if (byte < 0x80) {
      switch (byte) {
        case '\n':
          out += "\\n";
          break;
        case '\r':
          out += "\\r";
          break;
        case '\t':
          out += "\\t";
          break;
        default:
          AppendHex(out, "\\x", byte, 2);
          break;
      }
      ++i;
      continue;
    }
    char32_t code = 0;
    const size_t length = Utf8Sequence(text, i, code);
    if (length == 0) {
      // Only the one bad byte is consumed, so a valid character right after it survives: E2 41
      // becomes "\xe2A".
      AppendHex(out, "\\x", byte, 2);
      ++i;
    } else if (IsHiddenControl(code)) {
      // Four digits are enough, since the highest code point IsHiddenControl accepts is 0x2069.
      AppendHex(out, "\\u", static_cast<unsigned>(code), 4);
      i += length;
    } else {
      out.append(text.substr(i, length));
      i += length;
    }
  }
  return out;
}

void Log::Debug(std::string_view text) { Write(LogLevel::Debug, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  std::function<void(const LogLine&)> sink;
  LogLine line{level, Escape(text)};
  {
    std::lock_guard lock(s.mutex);
    if (s.captured.size() >= kMaxCaptured) {
      // At 20000 lines the oldest 10000 go in one erase, so the cost of shifting the rest is not
      // paid on every write.
      s.captured.erase(s.captured.begin(), s.captured.begin() + kMaxCaptured / 2);
    }
    s.captured.push_back(line);
    // Copied under the lock but called after it is released: the mutex is not recursive, so a sink
    // that logs or calls SetSink would otherwise deadlock.
    sink = s.sink;
    if (s.console && !sink) {
      std::FILE* out = level == LogLevel::Debug ? stdout : stderr;
      // Printed while the lock is held, which keeps lines from different threads whole and in
      // captured order.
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
  // The whole line must match, without its level prefix; a text holding a raw newline matches
  // nothing, as captured lines hold "\\n" instead.
  for (const LogLine& line : State().captured) n += line.text == text ? 1 : 0;
  return n;
}

}  // namespace engine
