/*
 * Checks that delayed and repeating calls fire at their game time, and that cancelling by name,
 * from within the call or by destroying the owner stops them. The fixture moves time on by 0.1 s a
 * frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "tests/support/TestApp.h"

namespace {

class Host : public engine::Component {};

class InvokeTest : public testing_support::EngineTest {
 protected:
  InvokeTest() {
    Eng().SetFrameSeconds(0.1);
    host_ = &SceneRef().CreateGameObject("Host").AddComponent<Host>();
  }
  Host* host_;
  std::vector<double> fired_;
};

TEST_F(InvokeTest, DelayedCallRunsOnceAtItsTime) {
  // The first frame sets game time to 0, so the delay of 0.5 s ends at exactly 0.5.
  Eng().StepFrames(1);  // game time 0
  host_->Invoke("Later", 0.5, [this] { fired_.push_back(engine::Time::GameTime()); });
  Eng().StepFrames(10);
  ASSERT_EQ(fired_.size(), 1u);
  EXPECT_NEAR(fired_[0], 0.5, 1e-9);
  EXPECT_FALSE(host_->IsInvoking("Later"));
}

TEST_F(InvokeTest, CancelledByNameNeverRuns) {
  host_->Invoke("Later", 0.3, [this] { fired_.push_back(1); });
  host_->Invoke("Keep", 0.3, [this] { fired_.push_back(2); });
  host_->CancelInvoke("Later");
  Eng().Advance(1.0);
  EXPECT_EQ(fired_, std::vector<double>{2});
}

TEST_F(InvokeTest, RepeatingCallRunsAtEachRateUntilCancelledFromInside) {
  Eng().StepFrames(1);
  host_->InvokeRepeating("Tick", 0.2, 0.3, [this] {
    fired_.push_back(engine::Time::GameTime());
    // Calls come at 0.2, 0.5 and 0.8; without this cancel more would follow within the 3 s.
    if (fired_.size() == 3) host_->CancelInvoke("Tick");
  });
  Eng().Advance(3.0);
  ASSERT_EQ(fired_.size(), 3u);
  EXPECT_NEAR(fired_[0], 0.2, 1e-9);
  EXPECT_NEAR(fired_[1], 0.5, 1e-9);
  EXPECT_NEAR(fired_[2], 0.8, 1e-9);
}

TEST_F(InvokeTest, DestroyedOwnerCancelsItsCalls) {
  int* counter = new int(0);
  host_->Invoke("Later", 0.2, [counter] { ++*counter; });
  engine::GameObject::Destroy(&host_->GetGameObject());
  Eng().Advance(1.0);
  EXPECT_EQ(*counter, 0);
  // Freed only after the frames have run, since a stray call would still write to it.
  delete counter;
}

}  // namespace
