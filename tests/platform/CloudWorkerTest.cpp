// The cloud worker against the frame loop: a frame never waits for work handed to the worker, on
// the wall clock or the test clock, and the work's report is taken by the first frame after the
// work is done; a test stepping frames on the test clock waits for the work before each frame.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/Time.h"
#include "platform/CloudWorker.h"

namespace {

using platform::CloudWorker;

TEST(CloudWorkerTest, FramesOnTheWallClockRunWhileTheWorkIsHeldAndTakeItsReportOnceDone) {
  engine::Log::SetConsoleEnabled(false);
  engine::Engine engine(std::make_shared<engine::SystemClock>());
  engine.CreateScene("Test");
  std::mutex mutex;
  std::condition_variable changed;
  bool released = false;
  bool finished = false;
  int taken = 0;
  CloudWorker::Post([&] {
    std::unique_lock lock(mutex);
    // Bounded, so a frame that waits for the worker fails the test rather than hangs it.
    changed.wait_for(lock, std::chrono::seconds(10), [&] { return released; });
    finished = true;
    engine::MainThreadQueue::Post([&taken] { ++taken; });
  });
  for (int frame = 0; frame < 3; ++frame) engine.RunFrame();
  {
    std::lock_guard lock(mutex);
    EXPECT_FALSE(finished) << "three frames ran while the work was held";
    released = true;
    changed.notify_all();
  }
  CloudWorker::WaitForIdle();
  EXPECT_EQ(taken, 0) << "the report waits for a frame";
  engine.RunFrame();
  EXPECT_EQ(taken, 1) << "the first frame after the work is done takes it";
}

TEST(CloudWorkerTest, FramesOnTheTestClockRunWhileTheWorkIsHeldAndSteppingWaitsForIt) {
  engine::Log::SetConsoleEnabled(false);
  engine::Engine engine(std::make_shared<engine::TestClock>());
  engine.CreateScene("Test");
  std::mutex mutex;
  std::condition_variable changed;
  bool released = false;
  bool finished = false;
  int taken = 0;
  const auto post = [&] {
    CloudWorker::Post([&] {
      std::unique_lock lock(mutex);
      changed.wait_for(lock, std::chrono::seconds(10), [&] { return released; });
      finished = true;
      engine::MainThreadQueue::Post([&taken] { ++taken; });
    });
  };
  post();
  for (int frame = 0; frame < 3; ++frame) engine.RunFrame();
  {
    std::lock_guard lock(mutex);
    EXPECT_FALSE(finished) << "three frames ran while the work was held";
    released = true;
    changed.notify_all();
  }
  CloudWorker::WaitForIdle();
  engine.RunFrame();
  EXPECT_EQ(taken, 1);

  // Stepped frames: the work posted before a step is done before its frame, whose report that
  // frame takes, as if the work were instant.
  post();
  engine.StepFrames(1);
  EXPECT_EQ(taken, 2) << "the stepped frame takes the report of the work posted before it";
}

}  // namespace
