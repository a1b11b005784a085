/*
 * Checks when engine coroutines resume and what ends them. The routines at file level append frame
 * numbers or step names to a shared Trace at the point where they wake, and the tests start them
 * on a Host component, step the engine by frames or seconds and compare the trace. StartCoroutine
 * runs a routine up to its first wait at once; after that it moves on only while frames are
 * stepped. Frame counts start at 1 for the first step, and that frame has game time 0.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "tests/support/TestApp.h"

namespace {

class Host : public engine::Component {};

// Shared by pointer between a test and its routine, because a routine that is still waiting can
// outlive the locals of the test body.
struct Trace {
  std::vector<int64_t> frames;
  std::vector<std::string> steps;
};

engine::Routine PollEveryTenth(std::shared_ptr<Trace> trace, int times) {
  const engine::WaitForSeconds delay{0.1};  // made once, awaited again and again
  for (int i = 0; i < times; ++i) {
    // A new wait starts from the moment this line is reached, so a late wake-up shifts the
    // deadlines after it. With 30 ms frames the first wake comes at 0.12, not 0.1, and the second
    // is then due at 0.22; counted from 0.1 it would already have come on frame 8, at 0.21.
    co_await delay;
    trace->frames.push_back(engine::Time::FrameCount());
  }
}

class RoutineTest : public testing_support::EngineTest {
 protected:
  RoutineTest() { host_ = &SceneRef().CreateGameObject("Host").AddComponent<Host>(); }
  Host* host_;
};

TEST_F(RoutineTest, PollingEveryTenthResumesOnTheFirstFrameAtOrPastEachDeadline) {
  Eng().SetFrameSeconds(0.025);
  auto trace = std::make_shared<Trace>();
  host_->StartCoroutine(PollEveryTenth(trace, 3));
  Eng().Advance(0.35);
  // The first frame is game time 0; 0.1 s at 25 ms per frame is exactly four frames later.
  EXPECT_EQ(trace->frames, (std::vector<int64_t>{5, 9, 13}));
}

TEST_F(RoutineTest, PollingWithUnevenFramesNeverResumesEarly) {
  Eng().SetFrameSeconds(0.03);
  auto trace = std::make_shared<Trace>();
  host_->StartCoroutine(PollEveryTenth(trace, 2));
  Eng().Advance(0.3);
  // Deadlines 0.1 and 0.22 (0.12 + 0.1) are first reached at 0.12 (frame 5) and 0.24 (frame 9).
  EXPECT_EQ(trace->frames, (std::vector<int64_t>{5, 9}));
}

// Covers the frame phases in turn. A next-frame wait begun before any frame ends in frame 1, and
// an end-of-frame wait begun during that frame ends in the same one. Another begun at the end of
// frame 1 has to wait for the end of frame 2. The fixed step is logged without a number, so the
// test does not tie it to a certain frame.
engine::Routine Steps(std::shared_ptr<Trace> trace) {
  trace->steps.push_back("begin");
  co_await engine::NextFrame{};
  trace->steps.push_back("next:" + std::to_string(engine::Time::FrameCount()));
  co_await engine::WaitForEndOfFrame{};
  trace->steps.push_back("end:" + std::to_string(engine::Time::FrameCount()));
  co_await engine::WaitForEndOfFrame{};
  trace->steps.push_back("end:" + std::to_string(engine::Time::FrameCount()));
  co_await engine::WaitForFixedUpdate{};
  trace->steps.push_back("fixed");
}

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenFollowsFramePhases) {
  auto trace = std::make_shared<Trace>();
  host_->StartCoroutine(Steps(trace));
  EXPECT_EQ(trace->steps, (std::vector<std::string>{"begin"}));
  Eng().StepFrames(4);
  EXPECT_EQ(trace->steps,
            (std::vector<std::string>{"begin", "next:1", "end:1", "end:2", "fixed"}));
}

engine::RoutineOf<int> Compute(int base) {
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  co_return base * 2;
}

// Awaiting a routine suspends the parent until the child returns. The child uses up frames 1 and
// 2, and the parent goes on within frame 2, without losing another frame to the handover.
engine::Routine Parent(std::shared_ptr<Trace> trace) {
  const int value = co_await Compute(21);
  trace->steps.push_back("value:" + std::to_string(value) + "@" +
                         std::to_string(engine::Time::FrameCount()));
}

TEST_F(RoutineTest, NestedRoutineHandsBackItsValueWhenItEnds) {
  auto trace = std::make_shared<Trace>();
  host_->StartCoroutine(Parent(trace));
  Eng().StepFrames(1);
  EXPECT_TRUE(trace->steps.empty());
  Eng().StepFrames(1);
  EXPECT_EQ(trace->steps, (std::vector<std::string>{"value:42@2"}));
}

engine::Routine Until(std::shared_ptr<Trace> trace, std::shared_ptr<bool> flag) {
  // The predicate holds its own share of the flag, so it stays valid for as long as the routine
  // waits.
  const engine::WaitUntil flagSet{[flag] { return *flag; }};
  co_await flagSet;
  trace->steps.push_back("flag");
}

TEST_F(RoutineTest, WaitUntilResumesOnTheFrameThePredicateHolds) {
  auto trace = std::make_shared<Trace>();
  auto flag = std::make_shared<bool>(false);
  host_->StartCoroutine(Until(trace, flag));
  Eng().StepFrames(5);
  EXPECT_TRUE(trace->steps.empty());
  *flag = true;
  Eng().StepFrames(1);
  EXPECT_EQ(trace->steps.size(), 1u);
}

// One way to stop a routine. The plain function pointer accepts lambdas without captures, so what
// a case needs has to come in through the two arguments.
struct StopCase {
  const char* name;
  void (*stop)(Host& host, engine::RoutineHandle handle);
};

class RoutineStopTest : public RoutineTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(RoutineStopTest, StoppedRoutineNeverResumes) {
  auto trace = std::make_shared<Trace>();
  engine::RoutineHandle handle = host_->StartCoroutine(PollEveryTenth(trace, 100), "poll");
  Eng().Advance(0.1);
  // The count is taken right before the stop, so the test does not depend on how many polls fit
  // into the first 0.1 s. The host is not touched after the stop, since one of the cases destroys
  // its object.
  const size_t before = trace->frames.size();
  GetParam().stop(*host_, handle);
  Eng().Advance(1.0);
  EXPECT_EQ(trace->frames.size(), before);
}

// The last argument turns the case name into part of the test name, so names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Ways, RoutineStopTest,
    ::testing::Values(
        StopCase{"ByHandle", [](Host& h, engine::RoutineHandle r) { h.StopCoroutine(r); }},
        StopCase{"ByName", [](Host& h, engine::RoutineHandle) { h.StopCoroutine("poll"); }},
        StopCase{"All", [](Host& h, engine::RoutineHandle) { h.StopAllCoroutines(); }},
        StopCase{"ComponentDisabled", [](Host& h, engine::RoutineHandle) { h.SetEnabled(false); }},
        StopCase{"ObjectDeactivated",
                 [](Host& h, engine::RoutineHandle) { h.GetGameObject().SetActive(false); }},
        StopCase{"ObjectDestroyed",
                 [](Host& h, engine::RoutineHandle) { engine::GameObject::Destroy(&h.GetGameObject()); }}),
    [](const auto& info) { return std::string(info.param.name); });

engine::Routine StopsItself(std::shared_ptr<Trace> trace, Host* host) {
  co_await engine::NextFrame{};
  trace->steps.push_back("before");
  // This stops the routine that is running at this moment. Its body carries on to the next
  // co_await and must not be resumed from there, which is why "after" may not appear in the trace.
  host->StopAllCoroutines();
  co_await engine::NextFrame{};
  trace->steps.push_back("after");
}

TEST_F(RoutineTest, RoutineThatStopsItselfEndsSafely) {
  auto trace = std::make_shared<Trace>();
  host_->StartCoroutine(StopsItself(trace, host_));
  Eng().StepFrames(3);
  EXPECT_EQ(trace->steps, (std::vector<std::string>{"before"}));
  EXPECT_EQ(host_->RunningRoutineCount(), 0u);
}

// A refused start gives back a handle that tests false. The warning is matched as literal text,
// doubled word included, so changing its wording in the engine breaks this test.
TEST_F(RoutineTest, StartingOnInactiveObjectIsRefusedWithAWarning) {
  host_->GetGameObject().SetActive(false);
  auto trace = std::make_shared<Trace>();
  EXPECT_FALSE(host_->StartCoroutine(PollEveryTenth(trace, 1)));
  EXPECT_TRUE(engine::Log::Contains(
      "Coroutine couldn't be started because the the game object 'Host' is inactive!"));
}

// An operation whose end the test decides by setting a field.
class Flag : public engine::AsyncOperation {
 public:
  bool done = false;
  bool IsDone() const override { return done; }
};

engine::Routine AwaitOperation(std::shared_ptr<Trace> trace, std::shared_ptr<Flag> op) {
  co_await op;
  trace->steps.push_back("done@" + std::to_string(engine::Time::FrameCount()));
}

// The operation is finished between frames 3 and 4, so the waiting routine notices it in frame 4.
TEST_F(RoutineTest, AwaitsAnAsyncOperationUntilItIsDone) {
  auto trace = std::make_shared<Trace>();
  auto op = std::make_shared<Flag>();
  host_->StartCoroutine(AwaitOperation(trace, op));
  Eng().StepFrames(3);
  op->done = true;
  Eng().StepFrames(1);
  EXPECT_EQ(trace->steps, (std::vector<std::string>{"done@4"}));
}

engine::Routine RealSeconds(std::shared_ptr<Trace> trace) {
  co_await engine::WaitForSecondsRealtime{1.0};
  trace->steps.push_back("real");
}
engine::Routine GameSeconds(std::shared_ptr<Trace> trace) {
  co_await engine::WaitForSeconds{1.0};
  trace->steps.push_back("game");
}

// Both routines wait one second and half of it passes before the pause. The 2 s spent paused
// finish the real-time wait, while the game-time wait still needs its other half after resuming.
// The margin of 0.1 s on real time leaves room for whole frames.
TEST_F(RoutineTest, PauseStopsGameTimeButNotRealTime) {
  auto trace = std::make_shared<Trace>();
  host_->StartCoroutine(RealSeconds(trace));
  host_->StartCoroutine(GameSeconds(trace));
  Eng().Advance(0.5);
  const double gameBefore = engine::Time::GameTime();
  const double realBefore = engine::Time::RealtimeSinceStartup();
  Eng().SetPaused(true);
  Eng().Advance(2.0);
  EXPECT_DOUBLE_EQ(engine::Time::GameTime(), gameBefore);
  EXPECT_GT(engine::Time::RealtimeSinceStartup(), realBefore + 1.9);
  Eng().SetPaused(false);
  Eng().StepFrames(1);
  EXPECT_EQ(trace->steps, (std::vector<std::string>{"real"}));
  Eng().Advance(0.5);
  EXPECT_EQ(trace->steps, (std::vector<std::string>{"real", "game"}));
}

// At half speed 1.5 s give at most 0.75 s of game time, too little for the 1 s wait. With 0.6 s
// more it is about 1.05 s, where the small surplus covers the first frame, which has no length.
TEST_F(RoutineTest, TimeScaleSlowsGameTimeOnly) {
  engine::Time::SetTimeScale(0.5);
  auto trace = std::make_shared<Trace>();
  host_->StartCoroutine(GameSeconds(trace));
  Eng().Advance(1.5);
  EXPECT_TRUE(trace->steps.empty());
  Eng().Advance(0.6);
  EXPECT_EQ(trace->steps, (std::vector<std::string>{"game"}));
}

}  // namespace
