// The log kept in memory stays bounded over a long run and holds the most recent lines; every
// line is one line of printable text, whatever bytes from outside it carries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"

namespace {

// The log is shared by the whole process, so the test clears it before and after. The two size
// bounds allow old lines to be dropped in batches rather than one by one, as long as 10000 to
// 20000 of them stay.
TEST(LogTest, LongRunKeepsABoundedTailOfTheMostRecentLinesInOrder) {
  engine::Log::SetConsoleEnabled(false);
  engine::Log::ClearCaptured();
  constexpr int kLines = 100000;
  for (int i = 0; i < kLines; ++i) engine::Log::Debug("line " + std::to_string(i));
  const auto& kept = engine::Log::Captured();
  EXPECT_LE(kept.size(), 20000u);
  EXPECT_GE(kept.size(), 10000u);
  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(kept.back().text, "line " + std::to_string(kLines - 1));
  // The number follows the five characters of "line ". Counting up from the oldest kept line shows
  // that nothing is missing or out of order between it and the newest.
  const int first = std::stoi(kept.front().text.substr(5));
  for (size_t i = 0; i < kept.size(); ++i) ASSERT_EQ(kept[i].text, "line " + std::to_string(first + static_cast<int>(i)));
  EXPECT_FALSE(engine::Log::Contains("line 0"));
  engine::Log::Warning("after");
  EXPECT_EQ(engine::Log::Count("after"), 1u);
  engine::Log::ClearCaptured();
}

TEST(LogTest, ControlCharactersReachTheSinkAndTheCaptureEscaped) {
  const struct {
    const char* name;
    std::string text;
    std::string shown;
  } cases[] = {
      {"plain", "Offer 12 | Merge Town", "Offer 12 | Merge Town"},
      {"letters beyond ASCII", "Caf\u00e9 \u20ac 5 \U0001F600", "Caf\u00e9 \u20ac 5 \U0001F600"},
      {"forged second line", "push id a\nWARNING: forged", "push id a\\nWARNING: forged"},
      {"carriage return and tab", "a\rb\tc", "a\\rb\\tc"},
      {"terminal escape", "\x1b]0;title\x07\x1b[2J", "\\x1b]0;title\\x07\\x1b[2J"},
      {"NUL and delete", std::string("a") + '\0' + "b\x7f", "a\\x00b\\x7f"},
      {"C1 control", "a\u009bb", "a\\u009bb"},
      {"right-to-left override", "\u202etxt.exe", "\\u202etxt.exe"},
      {"isolate and mark", "\u2066a\u200f", "\\u2066a\\u200f"},
      {"no UTF-8", "a\xff\xc3", "a\\xff\\xc3"},
  };
  std::vector<std::string> sunk;
  // The sink and the capture are checked separately, because both have to receive the text already
  // escaped.
  engine::Log::SetSink([&sunk](const engine::LogLine& line) { sunk.push_back(line.text); });
  for (const auto& c : cases) {
    engine::Log::ClearCaptured();
    sunk.clear();
    engine::Log::Warning(c.text);
    ASSERT_EQ(engine::Log::Captured().size(), 1u) << c.name;
    EXPECT_EQ(engine::Log::Captured().front().text, c.shown) << c.name;
    ASSERT_EQ(sunk.size(), 1u) << c.name;
    EXPECT_EQ(sunk.front(), c.shown) << c.name;
    EXPECT_EQ(engine::Log::Escape(c.text), c.shown) << c.name;
  }
  // The sink writes to the local vector by reference, so it is taken out before the vector goes
  // away.
  engine::Log::SetSink({});
  engine::Log::ClearCaptured();
}

}  // namespace
