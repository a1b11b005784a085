// Shared pieces of the start-up, clock and tuning tests: a temporary data folder, the log lines
// stamped with the game time they were written at, and a wait for loopback answers that does
// not move the test clock.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "platform/WebRequest.h"
#include "tests/support/TestApp.h"
#include "tests/support/TempFolder.h"

namespace startup_test {

struct StampedLine {
  double time;
  engine::LogLevel level;
  std::string text;
};

class StartUpTestBase : public testing_support::EngineTest {
 protected:
  StartUpTestBase() {
    engine::Application::SetPersistentDataPath(dir_.string());
    engine::Application::SetDataPath(VELMORA_DATA_DIR);
    engine::Log::SetSink([this](const engine::LogLine& line) {
      lines_.push_back({engine::Time::GameTime(), line.level, line.text});
    });
  }
  ~StartUpTestBase() override {
    engine_.reset();
    engine::Log::SetSink(nullptr);
    engine::Application::Reset();
  }

  void WriteFile(const std::filesystem::path& relative, const std::string& text) {
    const auto path = dir_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }

  // Lines that begin with the prefix, in the order they were written.
  std::vector<std::string> LinesStartingWith(std::string_view prefix) const {
    std::vector<std::string> out;
    for (const auto& l : lines_)
      if (l.text.rfind(prefix, 0) == 0) out.push_back(l.text);
    return out;
  }
  // Game time of the first line equal to text; -1 when it was not written.
  double TimeOf(std::string_view text) const {
    for (const auto& l : lines_)
      if (l.text == text) return l.time;
    return -1;
  }
  bool Wrote(std::string_view text) const { return TimeOf(text) >= 0; }
  size_t CountOf(std::string_view text) const {
    size_t n = 0;
    for (const auto& l : lines_) n += l.text == text;
    return n;
  }
  bool WroteError(std::string_view startsWith) const {
    for (const auto& l : lines_)
      if (l.level == engine::LogLevel::Error && l.text.rfind(startsWith, 0) == 0) return true;
    return false;
  }

  // Lets running transfers finish without stepping a frame, so the test clock stands still
  // while a loopback peer answers; the waiting routines resume on the next frame.
  static bool DrainTransfers() {
    for (int i = 0; i < 20000; ++i) {
      platform::WebRequest::PollAll();
      if (platform::WebRequest::ActiveCount() == 0) return true;
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return false;
  }

  // Steps frames until the predicate holds or the game time limit passes.
  template <typename Pred>
  bool AdvanceUntil(Pred done, double limitSeconds) {
    const double end = engine::Time::GameTime() + limitSeconds;
    while (!done()) {
      if (engine::Time::GameTime() > end) return false;
      Eng().StepFrames(1);
    }
    return true;
  }

  double FrameSeconds() const { return engine_->FrameSeconds(); }

  testing_support::TempFolder folder_{"velmora-startup"};
  std::filesystem::path dir_ = folder_.Path();
  std::vector<StampedLine> lines_;
};

}  // namespace startup_test
