/*
 * Checks the waiting spinner: a single on/off flag for its overlay, and a coroutine that lights
 * three dots in turn while each fades out. The fixture activates the root last, which starts the
 * animation, so tests begin with it running.
 */
#include <gtest/gtest.h>

#include "engine/Image.h"
#include "engine/UiBuilder.h"
#include "tests/support/TestApp.h"
#include "ui/UIWaitingSpinner.h"

namespace {

using namespace com::ondrel::Velmora::UI;

class UIWaitingSpinnerTest : public testing_support::EngineTest {
 protected:
  UIWaitingSpinnerTest() {
    Eng().SetFrameSeconds(0.05);
    Eng().StepFrames(1);  // the first frame has no duration
    auto& root = SceneRef().CreateGameObject("Spinner");
    root.SetActive(false);
    auto& overlay = engine::UiBuilder::Panel(root, "Overlay");
    overlay.SetActive(false);
    for (int i = 0; i < 3; ++i) {
      auto& dot = engine::UiBuilder::AddImage(overlay, "Dot" + std::to_string(i));
      // The dots start transparent, so any brightness comes from the animation.
      dot.color.a = 0;
      dots_.push_back(&dot);
    }
    spinner_ = &root.AddComponent<UIWaitingSpinner>();
    spinner_->background = &overlay;
    spinner_->dots = dots_;
    root.SetActive(true);
  }
  // The brightest dot.
  int Lit() const {
    int best = 0;
    for (int i = 1; i < 3; ++i) {
      // Strictly brighter, so on a tie the lower index wins, and 0 when all are dark.
      if (dots_[i]->color.a > dots_[best]->color.a) best = i;
    }
    return best;
  }
  UIWaitingSpinner* spinner_;
  std::vector<engine::Image*> dots_;
};

TEST_F(UIWaitingSpinnerTest, OneFlagNotACount) {
  EXPECT_EQ(UIWaitingSpinner::Instance, spinner_);
  spinner_->SetActive(true);
  spinner_->SetActive(true);  // a second request
  // A counter would still stand at one here and keep the overlay up.
  spinner_->SetActive(false);  // the first one's answer
  EXPECT_FALSE(spinner_->background->ActiveSelf());
}

TEST_F(UIWaitingSpinnerTest, DotsLightInTurnEveryTenthOfASecondAndFadeOverASecond) {
  EXPECT_TRUE(spinner_->isRunning);
  std::vector<int> lit;
  for (int step = 0; step < 5; ++step) {
    // Sampled before advancing, so the first entry is the dot lit on activation; after dot 2 the
    // turn wraps to 0.
    lit.push_back(Lit());
    Eng().Advance(0.1);
  }
  EXPECT_EQ(lit, (std::vector<int>{0, 1, 2, 0, 1}));
  spinner_->StopAnimation();
  EXPECT_FALSE(spinner_->isRunning);
  // Longer than the one second fade, so the last dot lit is dark as well.
  Eng().Advance(1.1);
  for (auto* d : dots_) EXPECT_FLOAT_EQ(d->color.a, 0);
}

TEST_F(UIWaitingSpinnerTest, StartingTwiceKeepsOneCycle) {
  // Activation already started a cycle, so this is the second start.
  spinner_->StartAnimation();
  EXPECT_EQ(spinner_->RunningRoutineCount(), 1u);
  spinner_->SetEnabled(false);
  EXPECT_FALSE(spinner_->isRunning);
  spinner_->SetEnabled(true);
  EXPECT_EQ(spinner_->RunningRoutineCount(), 1u);
}

}  // namespace
