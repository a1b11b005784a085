/*
 * Checks the UI components through the calls a user's action would lead to, such as Tap, Enter or
 * a scroll position, without drawing anything. The fixture puts a canvas, a raycaster and a canvas
 * group on one root object with a button below it, and other widgets are added as children of that
 * root. Most tests subscribe to a widget's event and compare what was reported with the state read
 * back. The colour tests at the end need no scene.
 */
#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/ColorUtility.h"
#include "engine/GraphicRaycaster.h"
#include "engine/InputField.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "engine/VideoPlayer.h"
#include "tests/support/TestApp.h"

namespace {

class WidgetTest : public testing_support::EngineTest {
 protected:
  WidgetTest() {
    root_ = &SceneRef().CreateGameObject("Canvas");
    canvas_ = &root_->AddComponent<engine::Canvas>();
    raycaster_ = &root_->AddComponent<engine::GraphicRaycaster>();
    group_ = &root_->AddComponent<engine::CanvasGroup>();
    auto& b = root_->CreateChild("Button");
    button_ = &b.AddComponent<engine::Button>();
    // Counts the clicks that really arrive, so a test can compare them with what Tap returns.
    sub_ = button_->onClick.Subscribe([this] { ++taps_; });
  }
  engine::GameObject* root_;
  engine::Canvas* canvas_;
  engine::GraphicRaycaster* raycaster_;
  engine::CanvasGroup* group_;
  engine::Button* button_;
  engine::Subscription sub_;
  int taps_ = 0;
};

// Four of the five blocks sit on the parent, so Tap has to look up the hierarchy and not just at
// the button. Each case also lifts its block and taps again, which proves that the block was the
// reason for the refusal and leaves the widgets usable for the next case.
TEST_F(WidgetTest, TapReachesAButtonOnlyWhenNothingAboveBlocksIt) {
  struct Case {
    const char* what;
    std::function<void()> block;
    std::function<void()> unblock;
  };
  const Case cases[] = {
      {"inactive parent", [&] { root_->SetActive(false); }, [&] { root_->SetActive(true); }},
      {"disabled canvas", [&] { canvas_->SetEnabled(false); }, [&] { canvas_->SetEnabled(true); }},
      {"disabled hit-tester", [&] { raycaster_->SetEnabled(false); }, [&] { raycaster_->SetEnabled(true); }},
      {"group not interactable", [&] { group_->interactable = false; }, [&] { group_->interactable = true; }},
      {"button not interactable", [&] { button_->interactable = false; }, [&] { button_->interactable = true; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    taps_ = 0;
    c.block();
    EXPECT_FALSE(button_->Tap());
    c.unblock();
    EXPECT_TRUE(button_->Tap());
    // One click for two taps: the refused one must not have raised the event.
    EXPECT_EQ(taps_, 1);
  }
}

TEST_F(WidgetTest, ToggleTapFlipsAndReportsAndQuietSetDoesNot) {
  auto& t = root_->CreateChild("Toggle").AddComponent<engine::Toggle>();
  std::vector<bool> seen;
  auto s = t.onValueChanged.Subscribe([&](bool v) { seen.push_back(v); });
  t.Tap();
  // The quiet set does store the value, it just reports nothing. The next tap therefore flips from
  // off to on and reports true again; without the stored value it would report false.
  t.SetIsOnWithoutNotify(false);
  t.Tap();
  EXPECT_EQ(seen, (std::vector<bool>{true, true}));
}

TEST_F(WidgetTest, InputFieldEnterEndsTheEditWithTheText) {
  auto& f = root_->CreateChild("Field").AddComponent<engine::InputField>();
  std::string ended;
  auto s = f.onEndEdit.Subscribe([&](const std::string& t) { ended = t; });
  EXPECT_TRUE(f.Enter("me@example.com"));
  EXPECT_EQ(ended, "me@example.com");
  EXPECT_EQ(f.Text(), "me@example.com");
}

TEST_F(WidgetTest, ScrollViewReportsOnlyChanges) {
  auto& s = root_->CreateChild("Scroll").AddComponent<engine::ScrollRect>();
  int changes = 0;
  auto sub = s.onValueChanged.Subscribe([&](engine::Vector2) { ++changes; });
  s.SetVerticalNormalizedPosition(0.5f);
  // Setting the position it already has must not be reported, so listeners that write the position
  // back do not trigger themselves again.
  s.SetVerticalNormalizedPosition(0.5f);
  EXPECT_EQ(changes, 1);
  EXPECT_FLOAT_EQ(s.NormalizedPosition().y, 0.5f);
}

TEST_F(WidgetTest, RichTextShowsWithoutTagsAndFindsTheLinkUnderAPoint) {
  auto& o = root_->CreateChild("Legal");
  auto& rect = o.AddComponent<engine::RectTransform>();
  rect.SetSize(400, 100);
  rect.SetPivot({0, 1});  // upper left corner at (0, 0)
  auto& text = o.AddComponent<engine::Text>();
  text.richText = true;
  text.fontSize = 20;  // cells of 10 x 24
  text.text = "Read <b>our</b> <link=\"https://example.com/terms\">terms</link> now";
  EXPECT_EQ(text.VisibleText(), "Read our terms now");
  ASSERT_EQ(text.Links().size(), 1u);
  EXPECT_EQ(text.Links()[0].text, "terms");
  // "terms" starts at character 9: cell centre x = 95, first line centre y = -12.
  EXPECT_EQ(text.LinkIdAt({97, -12}), "https://example.com/terms");
  // The link covers characters 9 to 13, which is x from 90 to 140, in a line that reaches from y =
  // 0 down to -24. The first point lies in "Read" on the same line, the second below that line. -1
  // means no link there.
  EXPECT_EQ(text.FindIntersectingLink({20, -12}), -1);
  EXPECT_EQ(text.FindIntersectingLink({97, -40}), -1);
}

// Rich text is not switched on here, so tags are ordinary characters and no links are looked for.
TEST_F(WidgetTest, PlainTextKeepsAngleBrackets) {
  auto& text = root_->CreateChild("T").AddComponent<engine::Text>();
  text.text = "a <b>b</b>";
  EXPECT_EQ(text.VisibleText(), "a <b>b</b>");
  EXPECT_TRUE(text.Links().empty());
}

TEST_F(WidgetTest, WorldPositionAddsParentRectangles) {
  auto& parent = root_->CreateChild("P").AddComponent<engine::RectTransform>();
  parent.SetLocalPosition({10, 20, 0});
  auto& child = parent.GetGameObject().CreateChild("C").AddComponent<engine::RectTransform>();
  child.SetLocalPosition({1, 2, 0});
  EXPECT_EQ(child.Position(), engine::Vector3(11, 22, 0));
  // Setting the world position has to subtract the parent's: 0 - 10 and 0 - 20 give the local
  // position.
  child.SetPosition({0, 0, 0});
  EXPECT_EQ(child.LocalPosition(), engine::Vector3(-10, -20, 0));
  EXPECT_EQ(child.ParentRect(), &parent);
}

TEST_F(WidgetTest, VideoPreparesOnTheNextFrameAndThenPlays) {
  auto& v = root_->CreateChild("Video").AddComponent<engine::VideoPlayer>();
  v.url = "https://media.example.com/clip.mp4";
  int prepared = 0;
  auto s = v.prepareCompleted.Subscribe([&] { ++prepared; });
  // Playing an unprepared video starts the preparation and remembers the wish to play. Playback
  // begins in the next frame, and the completion is reported once.
  v.Play();
  EXPECT_FALSE(v.IsPlaying());
  Eng().StepFrames(1);
  EXPECT_TRUE(v.IsPlaying());
  EXPECT_EQ(prepared, 1);
}

// The expected colour counts only where ok is true; failing rows leave it at its default.
struct ColorCase {
  const char* text;
  bool ok;
  engine::Color32 expected;
};

class ColorUtilityTest : public ::testing::TestWithParam<ColorCase> {};

TEST_P(ColorUtilityTest, ParsesHtmlColours) {
  // An unusual starting colour, so that a failed parse that still writes to its output is noticed.
  engine::Color c{0.1f, 0.2f, 0.3f, 0.4f};
  const engine::Color before = c;
  EXPECT_EQ(engine::ColorUtility::TryParseHtmlString(GetParam().text, c), GetParam().ok);
  if (GetParam().ok) {
    // Compared as bytes, which keeps float rounding from the conversion out of the check.
    EXPECT_EQ(engine::Color32::FromColor(c), GetParam().expected);
  } else {
    EXPECT_EQ(c, before);
  }
}

// Short forms double each digit, so F80 becomes FF8800 and 8 becomes 88 hex, which is 136. A
// fourth or eighth-digit form carries alpha, and without it alpha is 255. Names ignore case, while
// hex needs the leading # and a valid length.
INSTANTIATE_TEST_SUITE_P(Texts, ColorUtilityTest,
                         ::testing::Values(ColorCase{"#FF8000", true, {255, 128, 0, 255}},
                                           ColorCase{"#ff800080", true, {255, 128, 0, 128}},
                                           ColorCase{"#F80", true, {255, 136, 0, 255}},
                                           ColorCase{"#F808", true, {255, 136, 0, 136}},
                                           ColorCase{"red", true, {255, 0, 0, 255}},
                                           ColorCase{"White", true, {255, 255, 255, 255}},
                                           ColorCase{"FF8000", false, {}}, ColorCase{"#12345", false, {}},
                                           ColorCase{"#GG0000", false, {}}, ColorCase{"", false, {}}));

TEST(ColorUtilityWrite, WritesUpperCaseHex) {
  // The bytes go through float components and must come back unchanged: 128 as 80 and 64 as 40.
  // The second form leaves alpha out.
  EXPECT_EQ(engine::ColorUtility::ToHtmlStringRGBA(engine::Color32{255, 128, 0, 64}.ToColor()), "FF800040");
  EXPECT_EQ(engine::ColorUtility::ToHtmlStringRGB(engine::Color(0, 0, 1, 1)), "0000FF");
}

}  // namespace
