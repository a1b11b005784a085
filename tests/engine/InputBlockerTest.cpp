// A modal layer on the widget model: while it shows, widgets of lower-sorted canvases take no
// taps; its own canvas's widgets and higher canvases' widgets still do.
#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/InputBlocker.h"
#include "engine/Scene.h"
#include "tests/support/TestApp.h"

namespace {

class InputBlockerTest : public testing_support::EngineTest {
 protected:
  // Puts a canvas with the given sorting order on a root object; the buttons and blockers created
  // below it belong to that layer.
  engine::GameObject& Layer(const char* name, int order) {
    auto& o = SceneRef().CreateGameObject(name);
    o.AddComponent<engine::Canvas>().sortingOrder = order;
    return o;
  }
};

TEST_F(InputBlockerTest, AShownBlockerCoversOnlyLowerCanvases) {
  auto& screen = Layer("Screen", 0);
  auto& screenButton = screen.CreateChild("Button").AddComponent<engine::Button>();
  auto& dialogs = Layer("Dialogs", 10);
  auto& panel = dialogs.CreateChild("Panel");
  // Switched off before the blocker is added, so the first frame runs with nothing covered.
  panel.SetActive(false);
  panel.AddComponent<engine::InputBlocker>();
  auto& dialogButton = panel.CreateChild("Ok").AddComponent<engine::Button>();
  auto& spinner = Layer("Spinner", 20);
  auto& overlay = spinner.CreateChild("Overlay");
  overlay.SetActive(false);
  overlay.AddComponent<engine::InputBlocker>();
  Eng().StepFrames(1);

  int taps = 0;
  auto sub = screenButton.onClick.Subscribe([&] { ++taps; });
  EXPECT_TRUE(engine::IsReachable(screenButton.GetGameObject()));
  panel.SetActive(true);  // a dialog opens
  EXPECT_FALSE(engine::IsReachable(screenButton.GetGameObject()));
  // Tap reports false and leaves onClick unraised when the button is covered.
  EXPECT_FALSE(screenButton.Tap());
  EXPECT_EQ(taps, 0) << "a tap under the dialog does nothing";
  // The button shares the blocker's canvas of order 10, and a blocker covers only canvases sorted
  // below its own.
  EXPECT_TRUE(dialogButton.IsTappable()) << "the dialog's own buttons";
  overlay.SetActive(true);  // busy
  // The spinner's order of 20 lies above 10, so now the dialog is covered as well.
  EXPECT_FALSE(dialogButton.IsTappable());
  overlay.SetActive(false);
  panel.SetActive(false);
  EXPECT_TRUE(screenButton.Tap());
  EXPECT_EQ(taps, 1);
  // The overlay object is switched on next, but its canvas is disabled, so its blocker must not
  // count.
  spinner.GetComponent<engine::Canvas>()->SetEnabled(false);
  overlay.SetActive(true);
  EXPECT_TRUE(screenButton.IsTappable()) << "a blocker that is not drawn covers nothing";
}

}  // namespace
