// The log kept in memory stays bounded over a long run and holds the most recent lines.
#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"

namespace {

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
  const int first = std::stoi(kept.front().text.substr(5));
  for (size_t i = 0; i < kept.size(); ++i) ASSERT_EQ(kept[i].text, "line " + std::to_string(first + static_cast<int>(i)));
  EXPECT_FALSE(engine::Log::Contains("line 0"));
  engine::Log::Warning("after");
  EXPECT_EQ(engine::Log::Count("after"), 1u);
  engine::Log::ClearCaptured();
}

}  // namespace
