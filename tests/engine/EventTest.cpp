/*
 * Checks in which order events call their handlers, how posted work waits for the main thread, and
 * how registered static state is reset. A subscription lasts as long as the handle returned by
 * Subscribe, so the event tests end one by resetting or destroying its handle. Handlers record
 * their calls in local variables.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Event.h"
#include "engine/MainThreadQueue.h"
#include "engine/Statics.h"

namespace {

TEST(EventTest, RaisesInSubscriptionOrderAndHandleUnsubscribes) {
  engine::Event<int> event;
  std::vector<std::string> seen;
  auto a = event.Subscribe([&](int v) { seen.push_back("a" + std::to_string(v)); });
  // The optional lets the test destroy this handle early, while the other one is ended by an
  // explicit Reset.
  std::optional<engine::Subscription> b =
      event.Subscribe([&](int v) { seen.push_back("b" + std::to_string(v)); });
  event.Raise(1);
  b.reset();
  event.Raise(2);
  EXPECT_EQ(seen, (std::vector<std::string>{"a1", "b1", "a2"}));
  EXPECT_TRUE(event.HasListeners());
  a.Reset();
  EXPECT_FALSE(event.HasListeners());
}

TEST(EventTest, HandlerRemovedDuringRaiseIsNotCalledAfterwards) {
  engine::Event<> event;
  std::vector<std::string> seen;
  engine::Subscription second;
  auto first = event.Subscribe([&] {
    seen.push_back("first");
    second.Reset();
  });
  second = event.Subscribe([&] { seen.push_back("second"); });
  event.Raise();
  event.Raise();
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "first"}));
}

TEST(EventTest, HandlerAddedDuringRaiseWaitsForTheNextRaiseAndRaiseIsReentrant) {
  engine::Event<int> event;
  std::vector<int> seen;
  std::vector<engine::Subscription> added;
  auto first = event.Subscribe([&](int v) {
    seen.push_back(v);
    if (v == 1) {
      // The nested raise gives 2 and then 102. The outer raise of 1 must not reach the new
      // handler, or 101 would follow.
      added.push_back(event.Subscribe([&](int w) { seen.push_back(100 + w); }));
      event.Raise(2);  // nested raise reaches the new handler
    }
  });
  event.Raise(1);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 102}));
}

TEST(EventTest, LateSubscriberGetsNoReplayAndHandleOutlivingEventIsSafe) {
  // Declared outside the block so that it outlives the event it belongs to.
  engine::Subscription late;
  int calls = 0;
  {
    engine::Event<> event;
    event.Raise();
    late = event.Subscribe([&] { ++calls; });
  }
  late.Reset();
  EXPECT_EQ(calls, 0);
}

TEST(MainThreadQueueTest, WorkPostedFromOtherThreadsRunsWhenDrained) {
  std::vector<int> ran;
  std::vector<std::thread> workers;
  for (int i = 0; i < 4; ++i) {
    // The vector needs no lock: workers only queue closures, and Drain runs them on this thread
    // after the joins.
    workers.emplace_back([i, &ran] { engine::MainThreadQueue::Post([i, &ran] { ran.push_back(i); }); });
  }
  for (auto& w : workers) w.join();
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(engine::MainThreadQueue::Drain(), 4u);
  EXPECT_EQ(ran.size(), 4u);
}

struct StaticHolder {
  static inline int value = 0;
  static inline engine::Event<> changed;
  // Registration happens during static initialization, before a test can call ResetAll.
  static inline const bool registered = engine::Statics::Register([] {
    value = 0;
    changed.Clear();
  });
};

TEST(StaticsTest, ResetAllRestoresRegisteredStaticState) {
  StaticHolder::value = 7;
  auto sub = StaticHolder::changed.Subscribe([] {});
  engine::Statics::ResetAll();
  EXPECT_EQ(StaticHolder::value, 0);
  EXPECT_FALSE(StaticHolder::changed.HasListeners());
}

}  // namespace
