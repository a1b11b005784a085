/*
 * Checks the order in which components are woken, enabled, started, updated, paused and destroyed,
 * and how the object tree is searched and rearranged. Recorders append their tag and callback to
 * one shared list, which the tests clear after their preparation so that a comparison covers only
 * the calls made since. The lifecycle tests load a scene with A on a root, B on its child and H on
 * an inactive object; the tree tests build their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "tests/support/TestApp.h"

namespace {

// Global because the recorders are created inside the scene's build function. It outlives each
// test, so SetUp has to empty it.
std::vector<std::string> calls;

class Recorder : public engine::Component {
 public:
  explicit Recorder(std::string tag) : tag_(std::move(tag)) {}

 protected:
  void Awake() override { calls.push_back(tag_ + ".Awake"); }
  void OnEnable() override { calls.push_back(tag_ + ".OnEnable"); }
  void Start() override { calls.push_back(tag_ + ".Start"); }
  void Update() override { calls.push_back(tag_ + ".Update"); }
  void LateUpdate() override { calls.push_back(tag_ + ".LateUpdate"); }
  void OnApplicationPause(bool p) override { calls.push_back(tag_ + (p ? ".Pause" : ".Resume")); }
  void OnApplicationQuit() override { calls.push_back(tag_ + ".Quit"); }
  void OnDisable() override { calls.push_back(tag_ + ".OnDisable"); }
  void OnDestroy() override { calls.push_back(tag_ + ".OnDestroy"); }

 private:
  std::string tag_;
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    calls.clear();
    engine::Log::SetConsoleEnabled(false);
    // Only stores the build function; the objects come into being when a test calls LoadScene.
    engine::Engine::RegisterScene("Lifecycle", [](engine::Scene& s) {
      auto& root = s.CreateGameObject("Root");
      root.AddComponent<Recorder>("A");
      auto& child = root.CreateChild("Child");
      child.AddComponent<Recorder>("B");
      auto& hidden = s.CreateGameObject("Hidden");
      // Must come before the recorder is added, since a component added to an active object of a
      // running scene wakes at once.
      hidden.SetActive(false);
      hidden.AddComponent<Recorder>("H");
    });
  }
  engine::Engine engine_{std::make_shared<engine::TestClock>()};
};

TEST_F(LifecycleTest, SceneWakesEveryComponentBeforeEnablingAnyAndStartsOnFirstFrame) {
  engine_.LoadScene("Lifecycle");
  // Awake runs for the whole scene before the first OnEnable, so a component can count on the
  // others being awake when it is enabled. H is missing because its object is inactive.
  EXPECT_EQ(calls, (std::vector<std::string>{"A.Awake", "B.Awake", "A.OnEnable", "B.OnEnable"}));
  calls.clear();
  engine_.StepFrames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"A.Start", "B.Start", "A.Update", "B.Update",
                                             "A.LateUpdate", "B.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenFirstActivated) {
  engine::Scene& s = engine_.LoadScene("Lifecycle");
  engine_.StepFrames(1);
  calls.clear();
  s.Find("Hidden")->SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"H.Awake", "H.OnEnable"}));
  calls.clear();
  s.Find("Hidden")->SetActive(false);
  s.Find("Hidden")->SetActive(true);
  // Awake happens once in a component's life; the second activation only enables it.
  EXPECT_EQ(calls, (std::vector<std::string>{"H.OnDisable", "H.OnEnable"}));
}

TEST_F(LifecycleTest, DeactivatingParentDisablesEnabledComponentsBelowAndSkipsUpdates) {
  engine::Scene& s = engine_.LoadScene("Lifecycle");
  engine_.StepFrames(1);
  // With B switched off by itself, neither the deactivation nor the later activation of the root
  // may call its OnDisable or OnEnable.
  s.Find("Root/Child")->GetComponent<Recorder>()->SetEnabled(false);
  calls.clear();
  s.Find("Root")->SetActive(false);
  EXPECT_EQ(calls, (std::vector<std::string>{"A.OnDisable"}));
  calls.clear();
  engine_.StepFrames(1);
  EXPECT_TRUE(calls.empty());
  s.Find("Root")->SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"A.OnEnable"}));
  // The child object is active again together with its root; only its component stays off.
  EXPECT_FALSE(s.Find("Root/Child")->ActiveInHierarchy() == false);
}

TEST_F(LifecycleTest, PauseResumeAndQuitReachEveryAwakeComponentThenSceneIsTornDown) {
  engine_.LoadScene("Lifecycle");
  engine_.StepFrames(1);
  calls.clear();
  engine_.SetPaused(true);
  engine_.SetPaused(false);
  engine_.Quit();
  // H never woke, so it hears nothing of pause, quit or teardown. All components are disabled
  // before the first one is destroyed.
  EXPECT_EQ(calls, (std::vector<std::string>{"A.Pause", "B.Pause", "A.Resume", "B.Resume", "A.Quit",
                                             "B.Quit", "A.OnDisable", "B.OnDisable", "A.OnDestroy",
                                             "B.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyedObjectIsRemovedAtEndOfFrame) {
  engine::Scene& s = engine_.LoadScene("Lifecycle");
  engine_.StepFrames(1);
  calls.clear();
  engine::GameObject::Destroy(s.Find("Root"));
  // A destroyed object can no longer be found, even before the frame that removes it.
  EXPECT_EQ(s.Find("Root"), nullptr);
  engine_.StepFrames(1);
  // No Update appears in the list, so the objects take no part in the passes of the frame that
  // removes them.
  EXPECT_EQ(calls, (std::vector<std::string>{"A.OnDisable", "B.OnDisable", "A.OnDestroy",
                                             "B.OnDestroy"}));
  EXPECT_EQ(s.RootCount(), 1u);
}

TEST_F(LifecycleTest, ComponentAddedToRunningSceneWakesAtOnceAndStartsNextFrame) {
  engine::Scene& s = engine_.LoadScene("Lifecycle");
  engine_.StepFrames(1);
  calls.clear();
  s.CreateGameObject("Late").AddComponent<Recorder>("L");
  EXPECT_EQ(calls, (std::vector<std::string>{"L.Awake", "L.OnEnable"}));
  calls.clear();
  engine_.StepFrames(1);
  // Only the first entry is compared because the updates of A and B follow in the same frame.
  EXPECT_EQ(calls.front(), "L.Start");
}

class Counter : public engine::Component {};
class Other : public engine::Component {};

TEST(ObjectTreeTest, FindsChildrenByPathAndComponentsByTypeUpAndDown) {
  engine::Engine e(std::make_shared<engine::TestClock>());
  engine::Scene& s = e.CreateScene("Tree");
  auto& root = s.CreateGameObject("Canvas");
  auto& panel = root.CreateChild("Panel");
  auto& button = panel.CreateChild("Button");
  auto& counter = button.AddComponent<Counter>();
  root.AddComponent<Other>();
  EXPECT_EQ(s.Find("Canvas/Panel/Button"), &button);
  EXPECT_EQ(root.Find("Panel/Button"), &button);
  EXPECT_EQ(root.Find("Panel/Missing"), nullptr);
  EXPECT_EQ(root.FindDescendant("Button"), &button);
  EXPECT_EQ(root.GetComponentInChildren<Counter>(), &counter);
  EXPECT_EQ(button.GetComponentInParent<Other>(), root.GetComponent<Other>());
  panel.SetActive(false);
  // The search skips components on inactive objects unless true is passed. Button's own flag is
  // still on, but its parent is off.
  EXPECT_EQ(root.GetComponentInChildren<Counter>(), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<Counter>(true), &counter);
  EXPECT_FALSE(button.ActiveInHierarchy());
  EXPECT_TRUE(button.ActiveSelf());
}

TEST(ObjectTreeTest, SiblingIndexAndReparenting) {
  engine::Engine e(std::make_shared<engine::TestClock>());
  engine::Scene& s = e.CreateScene("Tree");
  auto& root = s.CreateGameObject("Root");
  auto& a = root.CreateChild("A");
  auto& b = root.CreateChild("B");
  auto& c = root.CreateChild("C");
  c.SetAsFirstSibling();
  EXPECT_EQ(root.Child(0), &c);
  // Moving C to the front makes the order C, A, B, so A goes from index 0 to 1.
  EXPECT_EQ(a.SiblingIndex(), 1);
  b.SetParent(&a);
  EXPECT_EQ(a.Find("B"), &b);
  // B now sits under A, which leaves C and A as the root's direct children.
  EXPECT_EQ(root.ChildCount(), 2u);
  EXPECT_EQ(b.Parent(), &a);
}

}  // namespace
