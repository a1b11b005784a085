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

// Work for the worker that waits until the test releases it, then reports to the main thread.
class HeldWork {
 public:
  void Post() {
    CloudWorker::Post([this] {
      std::unique_lock lock(mutex_);
      // Bounded, so a frame that waits for the worker fails the test rather than hangs it.
      changed_.wait_for(lock, std::chrono::seconds(10), [this] { return released_; });
      finished_ = true;
      engine::MainThreadQueue::Post([this] { ++taken; });
    });
  }
  // Whether the work had finished before it was released; releases it.
  bool Release() {
    std::lock_guard lock(mutex_);
    const bool finishedBefore = finished_;
    released_ = true;
    changed_.notify_all();
    return finishedBefore;
  }

  int taken = 0;  // reports taken by frames

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool released_ = false;
  bool finished_ = false;
};

TEST(CloudWorkerTest, FramesOnTheWallClockRunWhileTheWorkIsHeldAndTakeItsReportOnceDone) {
  engine::Log::SetConsoleEnabled(false);
  engine::Engine engine(std::make_shared<engine::SystemClock>());
  engine.CreateScene("Test");
  HeldWork work;
  work.Post();
  for (int frame = 0; frame < 3; ++frame) engine.RunFrame();
  EXPECT_FALSE(work.Release()) << "three frames ran while the work was held";
  CloudWorker::WaitForIdle();
  EXPECT_EQ(work.taken, 0) << "the report waits for a frame";
  engine.RunFrame();
  EXPECT_EQ(work.taken, 1) << "the first frame after the work is done takes it";
}

TEST(CloudWorkerTest, FramesOnTheTestClockRunWhileTheWorkIsHeldAndSteppingWaitsForIt) {
  engine::Log::SetConsoleEnabled(false);
  engine::Engine engine(std::make_shared<engine::TestClock>());
  engine.CreateScene("Test");
  HeldWork work;
  work.Post();
  for (int frame = 0; frame < 3; ++frame) engine.RunFrame();
  EXPECT_FALSE(work.Release()) << "three frames ran while the work was held";
  CloudWorker::WaitForIdle();
  engine.RunFrame();
  EXPECT_EQ(work.taken, 1);

  // Stepped frames: the work posted before a step is done before its frame, whose report that
  // frame takes, as if the work were instant (the work is released already).
  work.Post();
  engine.StepFrames(1);
  EXPECT_EQ(work.taken, 2) << "the stepped frame takes the report of the work posted before it";
}

}  // namespace
