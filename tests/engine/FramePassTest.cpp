// The frame's passes visit only the components that take part in them, in creation order, and
// a waiting routine or delayed call comes up exactly on the frame its wait ends.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "tests/support/TestApp.h"

namespace {

using Calls = std::vector<std::string>;

// Writes "<name>.update" and "<name>.late" to a shared trace and may act on the scene.
class Probe : public engine::Component {
 public:
  std::string name;
  std::shared_ptr<Calls> calls;
  // Runs after the probe has logged its own update, so changes it makes to the scene fall in the
  // middle of the update pass.
  std::function<void()> onUpdate;

 protected:
  void Update() override {
    calls->push_back(name + ".update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { calls->push_back(name + ".late"); }
};

// Overrides no callback, so it has no part in the update passes and serves as a plain host for
// routines and delayed calls.
class Quiet : public engine::Component {};

// The tree's activity as a walk up to the root, to hold the cached flag against.
bool WalkedActivity(const engine::GameObject& o) {
  for (const engine::GameObject* p = &o; p; p = p->Parent()) {
    if (!p->ActiveSelf()) return false;
  }
  return true;
}

class FramePassTest : public testing_support::EngineTest {
 protected:
  // Update writes through the calls pointer without a check, so a probe has to get its trace here
  // before the first frame runs.
  Probe& AddProbe(engine::GameObject& o, std::string name) {
    auto& p = o.AddComponent<Probe>();
    p.name = std::move(name);
    p.calls = calls_;
    return p;
  }
  std::shared_ptr<Calls> calls_ = std::make_shared<Calls>();
};

TEST_F(FramePassTest, ComponentsEnabledOrDisabledDuringUpdateAreCalledInCreationOrder) {
  auto& a = SceneRef().CreateGameObject("a");
  auto& b = SceneRef().CreateGameObject("b");
  auto& c = SceneRef().CreateGameObject("c");
  auto& d = SceneRef().CreateGameObject("d");
  a.AddComponent<Quiet>();
  Probe& pa = AddProbe(a, "a");
  AddProbe(b, "b");
  AddProbe(c, "c");
  AddProbe(d, "d");
  // One full frame first, so that all four probes have started and been updated before they are
  // switched about.
  Eng().StepFrames(1);
  // b goes away and comes back: it keeps its place. Then, within one pass, a switches c off and
  // d back on: d (after a) is still updated this frame, c is not.
  b.SetActive(false);
  b.SetActive(true);
  d.SetActive(false);
  pa.onUpdate = [&] {
    c.SetActive(false);
    d.SetActive(true);
  };
  calls_->clear();
  Eng().StepFrames(1);
  EXPECT_EQ(*calls_, (Calls{"a.update", "b.update", "d.update", "a.late", "b.late", "d.late"}));
  // Replaces the earlier hook. c comes after a in creation order, so switching it on from a's
  // update still gets it updated in this frame, in its old place between b and d.
  pa.onUpdate = [&] { c.SetActive(true); };
  calls_->clear();
  Eng().StepFrames(1);
  EXPECT_EQ(*calls_, (Calls{"a.update", "b.update", "c.update", "d.update", "a.late", "b.late",
                            "c.late", "d.late"}));
}

// One way of changing flags or parents. root, mid and leaf form a chain of active objects; other
// is a separate root that is already inactive when the change runs.
struct TreeChange {
  const char* name;
  std::function<void(engine::GameObject& root, engine::GameObject& mid, engine::GameObject& leaf,
                     engine::GameObject& other)>
      change;
};

class ActivityCacheTest : public FramePassTest, public ::testing::WithParamInterface<TreeChange> {};

TEST_P(ActivityCacheTest, ActiveInHierarchyFollowsEveryFlagAndParentChange) {
  auto& root = SceneRef().CreateGameObject("root");
  auto& mid = root.CreateChild("mid");
  auto& leaf = mid.CreateChild("leaf");
  auto& other = SceneRef().CreateGameObject("other");
  other.SetActive(false);
  Probe& probe = AddProbe(leaf, "leaf");
  Eng().StepFrames(1);
  GetParam().change(root, mid, leaf, other);
  // Created after the change, so its flag has to be taken from its parent's present state and not
  // from a later update of the tree.
  auto& late = mid.CreateChild("late");
  for (engine::GameObject* o : {&root, &mid, &leaf, &other, &late}) {
    EXPECT_EQ(o->ActiveInHierarchy(), WalkedActivity(*o)) << o->Name();
  }
  EXPECT_EQ(probe.IsActiveAndEnabled(), WalkedActivity(leaf));
  calls_->clear();
  Eng().StepFrames(1);
  // The trace was cleared before the frame, so it holds entries exactly when the leaf's probe took
  // part in the passes.
  EXPECT_EQ(!calls_->empty(), WalkedActivity(leaf));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ActivityCacheTest,
    ::testing::Values(
        TreeChange{"RootOff", [](auto& root, auto&, auto&, auto&) { root.SetActive(false); }},
        TreeChange{"RootOffAndOn",
                   [](auto& root, auto&, auto&, auto&) {
                     root.SetActive(false);
                     root.SetActive(true);
                   }},
        TreeChange{"MidOffThenRootOffThenMidOn",
                   [](auto& root, auto& mid, auto&, auto&) {
                     mid.SetActive(false);
                     root.SetActive(false);
                     // Switching mid on must not make it or the leaf active in the tree, since
                     // root is still off.
                     mid.SetActive(true);
                   }},
        TreeChange{"LeafMovedUnderInactive",
                   [](auto&, auto&, auto& leaf, auto& other) { leaf.SetParent(&other); }},
        TreeChange{"MidMovedUnderInactiveThenToRoot",
                   [](auto&, auto& mid, auto&, auto& other) {
                     mid.SetParent(&other);
                     // A null parent makes mid a root object. Its own flag was never touched, so
                     // it and the leaf become active again.
                     mid.SetParent(nullptr);
                   }},
        TreeChange{"InactiveMovedUnderActiveAndSwitchedOn",
                   [](auto&, auto&, auto& leaf, auto& other) {
                     // other is still off when it moves; its own flag decides until the next line
                     // switches it on under three active ancestors.
                     other.SetParent(&leaf);
                     other.SetActive(true);
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

struct Wakes {
  std::vector<std::pair<std::string, int64_t>> seen;  // who resumed, on which frame
};

// The parameters are taken by value because the coroutine keeps its own copies while suspended; a
// reference to a caller's temporary would dangle by the time the wait ends.
engine::Routine WaitGame(std::shared_ptr<Wakes> w, std::string name, double seconds) {
  co_await engine::WaitForSeconds{seconds};
  w->seen.emplace_back(name, engine::Time::FrameCount());
}

engine::Routine WaitReal(std::shared_ptr<Wakes> w, std::string name, double seconds) {
  co_await engine::WaitForSecondsRealtime{seconds};
  w->seen.emplace_back(name, engine::Time::FrameCount());
}

engine::Routine WaitChild(std::shared_ptr<Wakes> w, std::string name, double seconds) {
  // The parent resumes in the same frame in which its child ends, right after it, so both entries
  // carry the same frame number.
  co_await WaitGame(w, name + ".child", seconds);
  w->seen.emplace_back(name, engine::Time::FrameCount());
}

TEST_F(FramePassTest, TimedWaitsOnManyComponentsEachResumeOnTheirFrameInCreationOrder) {
  // With 0.1 s a frame and game time 0 at frame 1, a wait of 0.2 s ends on frame 3, one of 0.5 s
  // on frame 6 and one of 0.9 s on frame 10.
  Eng().SetFrameSeconds(0.1);
  auto w = std::make_shared<Wakes>();
  std::vector<Quiet*> hosts;
  for (int i = 0; i < 6; ++i) {
    hosts.push_back(&SceneRef().CreateGameObject("h" + std::to_string(i)).AddComponent<Quiet>());
  }
  Eng().StepFrames(1);  // game time 0 at frame 1
  // Started out of order; equal deadlines resume in creation order.
  hosts[5]->StartCoroutine(WaitGame(w, "h5", 0.2));
  hosts[1]->StartCoroutine(WaitGame(w, "h1", 0.5));
  hosts[0]->StartCoroutine(WaitGame(w, "h0", 0.2));
  hosts[2]->StartCoroutine(WaitReal(w, "h2", 0.3));
  hosts[3]->StartCoroutine(WaitChild(w, "h3", 0.2));
  hosts[4]->StartCoroutine(WaitGame(w, "h4", 0.9));
  // The same host already waits for 0.9 s. The shorter wait, started later, must still come up on
  // frame 2.
  hosts[4]->StartCoroutine(WaitGame(w, "h4.early", 0.1));
  // Due on frame 4 together with h2's real-time wait. It was started last but runs first, because
  // h1 was created before h2.
  hosts[1]->Invoke("call", 0.3, [w] { w->seen.emplace_back("h1.invoke", engine::Time::FrameCount()); });
  Eng().StepFrames(1);
  Eng().StepFrames(8);
  using Seen = std::vector<std::pair<std::string, int64_t>>;
  EXPECT_EQ(w->seen, (Seen{{"h4.early", 2}, {"h0", 3}, {"h3.child", 3}, {"h3", 3}, {"h5", 3},
                           {"h1.invoke", 4}, {"h2", 4}, {"h1", 6}, {"h4", 10}}));
}

TEST_F(FramePassTest, AWaitCutShortByStoppingAndRestartingUsesTheNewDeadline) {
  Eng().SetFrameSeconds(0.1);
  auto w = std::make_shared<Wakes>();
  auto& host = SceneRef().CreateGameObject("h").AddComponent<Quiet>();
  Eng().StepFrames(1);
  // Left alone, this wait would end on frame 51. The 60 frames stepped below go past that, so a
  // leftover deadline would show up in the list.
  host.StartCoroutine(WaitGame(w, "long", 5.0), "wait");
  Eng().StepFrames(2);
  host.StopCoroutine("wait");
  // Started on frame 3 at game time 0.2, so the new wait is due at 0.3, on frame 4.
  host.StartCoroutine(WaitGame(w, "short", 0.1), "wait");
  Eng().StepFrames(60);
  using Seen = std::vector<std::pair<std::string, int64_t>>;
  EXPECT_EQ(w->seen, (Seen{{"short", 4}}));
  // A component switched off keeps nothing queued: its routine never comes back.
  host.StartCoroutine(WaitGame(w, "gone", 0.1));
  host.GetGameObject().SetActive(false);
  host.GetGameObject().SetActive(true);
  Eng().StepFrames(5);
  EXPECT_EQ(w->seen, (Seen{{"short", 4}}));
}

engine::Routine WaitFixed(std::shared_ptr<Wakes> w) {
  co_await engine::WaitForFixedUpdate{};
  w->seen.emplace_back("fixed", engine::Time::FrameCount());
  co_await engine::WaitForFixedUpdate{};
  w->seen.emplace_back("fixed", engine::Time::FrameCount());
}

TEST_F(FramePassTest, FixedStepWaitAfterALongIdleResumesAtTheNextDueStep) {
  Eng().SetFrameSeconds(0.05);  // fixed steps every 0.02 s: some frames hold two, none miss one
  // Many fixed steps pass with nobody waiting. A routine started afterwards must wait for the next
  // step and not be matched with old ones.
  Eng().Advance(10);
  auto w = std::make_shared<Wakes>();
  auto& host = SceneRef().CreateGameObject("h").AddComponent<Quiet>();
  host.StartCoroutine(WaitFixed(w));
  const int64_t frame = engine::Time::FrameCount();
  Eng().StepFrames(2);
  using Seen = std::vector<std::pair<std::string, int64_t>>;
  // A frame of 0.05 s holds more than one step of 0.02 s, yet the second wait, begun during one
  // frame, comes up on the next.
  EXPECT_EQ(w->seen, (Seen{{"fixed", frame + 1}, {"fixed", frame + 2}}));
}

}  // namespace
