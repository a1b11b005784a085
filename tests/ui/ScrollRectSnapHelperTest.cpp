// The top-banner carousel: page dots follow the position, a drag ends on the nearest page (an
// exact half goes to the even page), a quick flick goes one page further, and with one page the
// carousel neither snaps nor moves the view.
#include <gtest/gtest.h>

#include <vector>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/PointerEvents.h"
#include "engine/ScrollRect.h"
#include "engine/UiBuilder.h"
#include "tests/support/TestApp.h"
#include "ui/ScrollRectSnapHelper.h"

namespace {

using engine::UiBuilder;

class ScrollRectSnapHelperTest : public testing_support::EngineTest {
 protected:
  // A carousel of `pages` pages (three dots) started and counted.
  void Build(int pages) {
    auto& top = SceneRef().CreateGameObject("Carousel");
    top.SetActive(false);
    scroll_ = &top.AddComponent<engine::ScrollRect>();
    scroll_->vertical = false;
    pointer_ = &top.AddComponent<engine::PointerEvents>();
    auto& content = UiBuilder::Panel(top, "Pages");
    for (int i = 0; i < 3; ++i) UiBuilder::Panel(content, "Page").SetActive(i < pages);
    snap_ = &top.AddComponent<ScrollRectSnapHelper>();
    snap_->content = &content;
    for (int i = 0; i < 3; ++i) snap_->dots.push_back(&UiBuilder::AddImage(top, "Dot"));
    top.SetActive(true);
    Eng().StepFrames(1);
    moves_ = scroll_->onValueChanged.Subscribe([this](engine::Vector2) { ++moveCount_; });
  }
  // A drag from the current position to `to` that takes `seconds`.
  void Drag(float to, double seconds) {
    pointer_->BeginDrag({});
    Eng().Advance(seconds);
    scroll_->SetHorizontalNormalizedPosition(to);
    pointer_->EndDrag({});
  }
  std::vector<bool> DotsOn() const {
    std::vector<bool> on;
    for (auto* d : snap_->dots) on.push_back(d->color == snap_->onColor);
    return on;
  }

  engine::ScrollRect* scroll_ = nullptr;
  engine::PointerEvents* pointer_ = nullptr;
  ScrollRectSnapHelper* snap_ = nullptr;
  int moveCount_ = 0;
  engine::Subscription moves_;
};

TEST_F(ScrollRectSnapHelperTest, Release_EndsOnTheNearestPageWithHalvesGoingToTheEvenPage) {
  Build(3);
  ASSERT_FLOAT_EQ(snap_->ScreenStep(), 0.5f);
  const struct {
    float releasedAt;
    float target;
  } cases[] = {{0.75f, 1.0f}, {0.25f, 0.0f}, {0.6f, 0.5f}, {0.1f, 0.0f}};
  for (const auto& c : cases) {
    scroll_->SetHorizontalNormalizedPosition(c.releasedAt);
    Drag(c.releasedAt, 0.3);  // slow: no flick
    EXPECT_FLOAT_EQ(snap_->DesiredScreenPos(), c.target) << c.releasedAt;
  }
}

TEST_F(ScrollRectSnapHelperTest, Flick_GoesOnePageFurtherAndTheViewEasesThere) {
  Build(3);
  // From page 0 to 0.4 of a step within 0.1 s: rounds to page 0, the flick adds a page.
  Drag(0.2f, 0.1);
  EXPECT_FLOAT_EQ(snap_->DesiredScreenPos(), 0.5f);
  EXPECT_TRUE(snap_->CanAnimate());
  Eng().Advance(3);
  EXPECT_NEAR(scroll_->HorizontalNormalizedPosition(), 0.5f, 0.01f);
  EXPECT_EQ(DotsOn(), (std::vector<bool>{false, true, false}));
  // A flick back goes one page back; one beyond the last page stays on it.
  Drag(0.4f, 0.05);
  EXPECT_FLOAT_EQ(snap_->DesiredScreenPos(), 0.0f);
  scroll_->SetHorizontalNormalizedPosition(0.8f);
  Drag(1.0f, 0.05);
  EXPECT_FLOAT_EQ(snap_->DesiredScreenPos(), 1.0f);
}

TEST_F(ScrollRectSnapHelperTest, Dots_MarkThePageUnderThePosition) {
  Build(3);
  const struct {
    float position;
    std::vector<bool> on;
  } cases[] = {
      {0.0f, {true, false, false}},
      {0.24f, {true, false, false}},
      {0.25f, {false, true, false}},
      {0.74f, {false, true, false}},
      {0.75f, {false, false, true}},
  };
  for (const auto& c : cases) {
    scroll_->SetHorizontalNormalizedPosition(c.position);
    snap_->SetPageDots();
    EXPECT_EQ(DotsOn(), c.on) << c.position;
  }
}

TEST_F(ScrollRectSnapHelperTest, OnePageOrNone_NeitherSnapsNorMovesTheView) {
  for (int pages : {1, 0}) {
    Build(pages);
    EXPECT_EQ(snap_->PageCount(), pages);
    EXPECT_FALSE(scroll_->horizontal);
    Drag(0.3f, 0.05);
    moveCount_ = 0;
    EXPECT_FALSE(snap_->CanAnimate());
    Eng().Advance(1);
    EXPECT_EQ(moveCount_, 0) << pages;
    EXPECT_FLOAT_EQ(scroll_->HorizontalNormalizedPosition(), 0.3f);
    for (auto* dot : snap_->dots) EXPECT_FALSE(dot->GetGameObject().ActiveSelf());
  }
}

TEST_F(ScrollRectSnapHelperTest, Disabling_MakesItCountThePagesAgain) {
  Build(3);
  EXPECT_EQ(snap_->PageCount(), 3);
  snap_->content->Child(2)->SetActive(false);
  Eng().StepFrames(1);
  EXPECT_EQ(snap_->PageCount(), 3);
  snap_->SetEnabled(false);
  EXPECT_FALSE(snap_->IsInitialized());
  snap_->SetEnabled(true);
  Eng().StepFrames(1);
  EXPECT_EQ(snap_->PageCount(), 2);
  EXPECT_FLOAT_EQ(snap_->ScreenStep(), 1.0f);
}

}  // namespace
