// The small screen helpers: the notch offsets by platform, screen and pivot; the rich-text link
// opener; the tap tracker and help button; platform-only elements; the element that moves after
// the first days of an install; the child shuffler and the scroll reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/Balancing.h"
#include "core/PlayerStats.h"
#include "core/TimeController.h"
#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PointerEvents.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"
#include "platform/Device.h"
#include "server/AnalyticsController.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestApp.h"
#include "ui/SafeUrlOpener.h"
#include "ui/UIButtonTracking.h"
#include "ui/UIChildIndexPosByPassedTime.h"
#include "ui/UIContentIndexShuffler.h"
#include "ui/UIHelpButton.h"
#include "ui/UIHidePlatformSpecificElement.h"
#include "ui/UILayoutIPhoneXRectTransform.h"
#include "ui/UILayoutIPhoneXScrollList.h"
#include "ui/UINotchHelper.h"
#include "ui/UIOpenTMPHyperlinks.h"
#include "ui/UIResetScrollRect.h"
#include "ui/UiLayoutNotchHelper.h"

namespace {

using namespace com::ondrel::Velmora;
using namespace com::ondrel::Velmora::UI;
using com::ondrel::Scripts::UILayoutIPhoneXRectTransform;
using com::ondrel::Scripts::UILayoutIPhoneXScrollList;
using com::ondrel::Scripts::UiLayoutNotchHelper;
using com::ondrel::Scripts::UINotchHelper;
using engine::RuntimePlatform;

// Each test builds its own small scene, sets the platform or clock it depends on, and then wakes
// the component under test by activating its object. The member temp folder is built before the
// constructor body runs, so its path is valid when it becomes the app's data path.
class LayoutHelpersTest : public testing_support::EngineTest {
 protected:
  LayoutHelpersTest() { engine::Application::SetPersistentDataPath(temp_.Path().string()); }

  // Both branches use the same 1125 x 2436 screen, so the platform alone decides the result, and a
  // false case shows that a matching size is not enough. Call it before activating an object,
  // because the helpers make their adjustment while they wake.
  static void Notched(bool notched) {
    engine::Application::SetPlatform(notched ? RuntimePlatform::IPhonePlayer
                                             : RuntimePlatform::Android);
    engine::Application::SetScreen(1125, 2436, 460);
  }
  // An inactive object, so a component's fields can be set before it wakes.
  engine::GameObject& Sleeping(const std::string& name) {
    // The panel hangs under a root of its own that stays active, so SetActive(true) on the panel
    // alone is enough to wake its components. Being a panel, it already has the RectTransform the
    // tests fetch.
    auto& o = engine::UiBuilder::Panel(SceneRef().CreateGameObject(name + "Root"), name);
    o.SetActive(false);
    return o;
  }

  testing_support::TempFolder temp_;
};

// The start height of 30 tells a replaced position from an added one. At pivot 1 the plain mode
// ends at -44 whatever the start was, while the incremental mode ends at 30 - 44 = -14. At pivot 0
// the plain mode moves up to 44, but the incremental mode still subtracts and also gives -14. A
// pivot of 0.5 matches neither edge and leaves 30, as does a screen without a notch.
TEST_F(LayoutHelpersTest, NotchHelperMovesByPivotOnlyOnANotchedScreen) {
  struct Case {
    bool notched;
    float pivotY;
    bool incremental;
    float startY;
    float endY;
  };
  const Case cases[] = {
      {true, 1, false, 30, -44},    {true, 0, false, 30, 44},    {true, 0, true, 30, 30 - 44},
      {true, 1, true, 30, 30 - 44}, {true, 0.5f, false, 30, 30}, {false, 1, false, 30, 30},
      {false, 0, true, 30, 30},
  };
  for (const Case& c : cases) {
    Notched(c.notched);
    auto& o = Sleeping("Element");
    auto* rect = o.GetComponent<engine::RectTransform>();
    rect->SetPivot({0.5f, c.pivotY});
    rect->SetAnchoredPosition3D({7, c.startY, 3});
    // The mode has to be set before the activation below, since the offset is applied once the
    // object wakes and a later change would not be seen by these checks.
    o.AddComponent<UINotchHelper>().isIncrementalOffset = c.incremental;
    o.SetActive(true);
    // No frame is stepped before this check, so the move has to be finished when SetActive
    // returns.
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, c.endY)
        << "notched " << c.notched << " pivot " << c.pivotY << " incremental " << c.incremental;
    // The x of 7 and z of 3 must survive, because the helper may write the height only.
    EXPECT_FLOAT_EQ(rect->AnchoredPosition3D().x, 7);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition3D().z, 3);
  }
  // Only the bottom offset is scaled by the factor.
  Notched(true);
  auto& bottom = Sleeping("Bottom");
  bottom.GetComponent<engine::RectTransform>()->SetPivot({0.5f, 0});
  auto& helper = bottom.AddComponent<UINotchHelper>();
  helper.offsetFactor = 2;
  bottom.SetActive(true);
  // In the plain mode at pivot 0 the offset is 44, and the factor of 2 makes it 88.
  EXPECT_FLOAT_EQ(bottom.GetComponent<engine::RectTransform>()->AnchoredPosition().y, 88);
}

// Three layouts are woken on both platforms. The filler shows or hides itself, while the other two
// shift their top by 44 and lift their lower edge by 88 on the notched screen. On Android the
// positions stay as they were.
TEST_F(LayoutHelpersTest, NotchLayoutsAdjustOnlyNotchedScreens) {
  for (bool notched : {false, true}) {
    SCOPED_TRACE(notched ? "notched" : "android");
    Notched(notched);
    auto& filler = Sleeping("Filler");
    // Starting from a zero scale makes the later check for 1 meaningful: the scale can only have
    // come from the helper.
    filler.GetComponent<engine::RectTransform>()->SetLocalScale({0, 0, 0});
    filler.AddComponent<UiLayoutNotchHelper>();
    filler.SetActive(true);
    // On Android the helper switches its own object off again during the activation just
    // requested, so ActiveSelf is already false here.
    EXPECT_EQ(filler.ActiveSelf(), notched);
    if (notched) {
      EXPECT_FLOAT_EQ(filler.GetComponent<engine::RectTransform>()->LocalScale().x, 1);
    }

    auto& element = Sleeping("Element");
    element.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 100});
    element.AddComponent<UILayoutIPhoneXRectTransform>();
    element.SetActive(true);
    // On the notched screen the top moves down from 100 to 100 - 44 = 56.
    EXPECT_FLOAT_EQ(element.GetComponent<engine::RectTransform>()->AnchoredPosition().y,
                    notched ? 56 : 100);
    EXPECT_FLOAT_EQ(element.GetComponent<engine::RectTransform>()->OffsetMin().y, notched ? 88 : 0);

    auto& list = Sleeping("List");
    list.AddComponent<engine::ScrollRect>();
    auto& scroll = list.AddComponent<UILayoutIPhoneXScrollList>();
    scroll.offsetFactorTop = 0;  // a zero factor still applies (a zero move)
    list.SetActive(true);
    // The top and bottom adjustments are independent. With the top factor at 0 the height stays 0
    // on both platforms, yet the lower offset below still becomes 88 on the notched one.
    EXPECT_FLOAT_EQ(list.GetComponent<engine::RectTransform>()->AnchoredPosition().y, 0);
    EXPECT_FLOAT_EQ(list.GetComponent<engine::RectTransform>()->OffsetMin().y, notched ? 88 : 0);
  }
}

TEST_F(LayoutHelpersTest, LinkTapOpensOnlyAWebOrMailLinkUnderThePointer) {
  auto& o = SceneRef().CreateGameObject("Legal");
  o.AddComponent<engine::RectTransform>().SetSize(600, 200);
  auto& text = o.AddComponent<engine::Text>();
  text.richText = true;
  text.text =
      R"x(Read <link="https://example.com/terms">terms</link> or <link="javascript:evil()">this</link>.)x";
  auto& events = o.AddComponent<engine::PointerEvents>();
  o.AddComponent<UIOpenTMPHyperlinks>();
  // The click positions are taken from the text's own layout through the index of each link's
  // first character, so the test does not depend on font metrics.
  const auto links = text.Links();
  ASSERT_EQ(links.size(), 2u);
  // The click event is handed over directly, with the text always as the entered object. Only the
  // position and the pressed object vary, which lets one case have a pointer over a link without a
  // press.
  auto click = [&](engine::Vector2 at, engine::GameObject* press) {
    engine::PointerEventData data;
    data.position = at;
    data.pointerPress = press;
    data.pointerEnter = &o;
    events.Click(data);
  };
  // The list of opened addresses is shared by the whole process, so the test measures growth from
  // here and not an absolute size.
  const size_t before = platform::Device::OpenedUrls().size();
  click(text.CharacterPosition(links[0].first), &o);
  // An assertion, not an expectation, because back() on the next line needs a non-empty list.
  ASSERT_EQ(platform::Device::OpenedUrls().size(), before + 1);
  EXPECT_EQ(platform::Device::OpenedUrls().back(), "https://example.com/terms");
  click(text.CharacterPosition(links[0].first), nullptr);  // pressed nothing
  click(text.CharacterPosition(0), &o);                    // no link there
  click(text.CharacterPosition(links[1].first), &o);       // not an address that may open
  EXPECT_EQ(platform::Device::OpenedUrls().size(), before + 1);
  // The unchanged count alone could also mean that the third click missed its link. The log line
  // proves that the link was found and that the opener refused it.
  EXPECT_TRUE(
      engine::Log::Contains("SafeUrlOpener | Not opening 'javascript:evil()': only http, https and "
                            "mailto addresses are opened"));
}

// The opener is called directly, without a text or a pointer, and must report exactly one line for
// each address, whether it opens or not.
TEST_F(LayoutHelpersTest, EveryLinkTapIsAnsweredOnScreenAlsoWhenNothingOpens) {
  struct Case {
    std::string url;
    std::string told;
  };
  const Case cases[] = {
      {"", "(this link has no address set, so nothing opens)"},
      {"javascript:evil()", "(not opened: only web and mail addresses open)"},
      {"https://example.com/privacy", "(browser opens https://example.com/privacy)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    std::vector<std::string> told;
    // The listener holds a reference to this iteration's vector, so it must be removed before the
    // vector goes out of scope at the end of the loop body.
    platform::Device::SetOutsideListener(
        [&told](const std::string& line) { told.push_back(line); });
    SafeUrlOpener::Open(c.url);
    platform::Device::SetOutsideListener(nullptr);
    EXPECT_EQ(told, std::vector<std::string>{c.told});
  }
}

// One button carries both components, so a single tap has to produce the analytics event and open
// the support address from the balancing values.
TEST_F(LayoutHelpersTest, TapTrackerLogsTheScreenEventAndHelpOpensSupport) {
  auto& services = SceneRef().CreateGameObject("Services");
  auto& balancing = services.AddComponent<Balancing>();
  balancing.SupportUrl = "https://example.com/help";
  services.AddComponent<Scripts::AnalyticsController>();
  std::vector<std::string> events;
  // The callback writes into events, which is declared before the subscription and therefore
  // outlives it.
  auto seen = Scripts::AnalyticsController::OnAnalyticsEvent.Subscribe(
      [&](const std::string& name, const Scripts::AnalyticsController::Properties& p) {
        // A missing ButtonClick property falls back to an empty string, so the entry would read
        // "HomeScreen:" and fail the comparison instead of throwing.
        events.push_back(name + ":" + p.value("ButtonClick", std::string()));
      });
  auto& button = engine::UiBuilder::AddButton(services, "Shop");
  // The button is put to sleep so that the screen and button names are in place before the tracker
  // wakes.
  button.GetGameObject().SetActive(false);
  auto& tracking = button.GetGameObject().AddComponent<UIButtonTracking>();
  tracking.screenName = "HomeScreen";
  tracking.buttonName = "Shop";
  button.GetGameObject().AddComponent<UIHelpButton>();
  button.GetGameObject().SetActive(true);
  button.Tap();
  EXPECT_EQ(events, std::vector<std::string>{"HomeScreen:Shop"});
  EXPECT_EQ(platform::Device::OpenedUrls().back(), "https://example.com/help");
}

// The component compares the running platform with its own setting on waking and deactivates its
// object when they differ, as with an iPhone element on Android.
TEST_F(LayoutHelpersTest, PlatformElementStaysOnlyOnItsPlatform) {
  struct Case {
    RuntimePlatform running;
    RuntimePlatform visibleOn;
    bool shown;
  };
  const Case cases[] = {{RuntimePlatform::IPhonePlayer, RuntimePlatform::IPhonePlayer, true},
                        {RuntimePlatform::Android, RuntimePlatform::IPhonePlayer, false},
                        {RuntimePlatform::Android, RuntimePlatform::Android, true}};
  for (const Case& c : cases) {
    engine::Application::SetPlatform(c.running);
    auto& o = Sleeping("Hint");
    o.AddComponent<UIHidePlatformSpecificElement>().visibleOnlyToThisPlatform = c.visibleOn;
    o.SetActive(true);
    EXPECT_EQ(o.ActiveSelf(), c.shown);
  }
}

// The boundary is inclusive: 6 * 24 = 144 hours still gives the first index, 1, and exactly 7 * 24
// = 168 hours gives the second, 3. With the bottom override the first period means the last place,
// 4, or 3 when the last child is the spacer, which keeps its end position. Without an install date
// the second place applies, even one hour in.
TEST_F(LayoutHelpersTest, ElementMovesToItsSecondPlaceOnceTheInstallIsSevenDaysOld) {
  auto& services = SceneRef().CreateGameObject("Services");
  services.AddComponent<Balancing>();
  auto& stats = services.AddComponent<PlayerStats>();
  const platform::DateTime installed(2026, 3, 2, 10, 0, 0, platform::DateTimeKind::Utc);
  struct Case {
    double hoursSinceInstall;
    bool installDateSet;
    const char* lastName;
    bool firstToBottom;
    int expected;
  };
  // Five siblings; the element starts at index 2.
  const Case cases[] = {{6 * 24, true, "Banner", false, 1},
                        {7 * 24, true, "Banner", false, 3},
                        {6 * 24, true, "Banner", true, 4},
                        {6 * 24, true, "BottomSPACER", true, 3},
                        {1, false, "Banner", false, 3}};
  for (const Case& c : cases) {
    if (c.installDateSet) {
      stats.SetAppInstallationDateTimeUtc(installed);
    } else {
      stats.SetAppInstallationDateTimeUtc(TimeController::NullDateTime);
    }
    // The clock is set relative to the fixed install time, so the real date never affects the
    // result.
    TimeController::CurrentUTCTimeLegacy =
        installed + platform::TimeSpan::FromHours(c.hoursSinceInstall);
    auto& list = SceneRef().CreateGameObject("List");
    for (int i = 0; i < 5; ++i) list.CreateChild(i == 4 ? c.lastName : "Row" + std::to_string(i));
    // Index 2 is not an expected result in any case, so an element that never moved fails every
    // one of them.
    engine::GameObject& element = *list.Child(2);
    element.SetActive(false);
    auto& mover = element.AddComponent<UIChildIndexPosByPassedTime>();
    mover.desiredChildIndexFirstPeriod = 1;
    mover.desiredChildIndexSecondPeriod = 3;
    mover.overrideFirstPeriodIndexWithBottomPosition = c.firstToBottom;
    element.SetActive(true);
    // The frame lets a move made after waking take effect before the index is read.
    Eng().StepFrames(1);
    EXPECT_EQ(element.SiblingIndex(), c.expected)
        << c.hoursSinceInstall << " h, last " << c.lastName;
  }
}

TEST_F(LayoutHelpersTest, ShufflerKeepsEveryChildAndScrollResetPutsTheContentAtTheStart) {
  auto& parent = SceneRef().CreateGameObject("Offers");
  for (int i = 0; i < 8; ++i) parent.CreateChild("Offer" + std::to_string(i));
  // The children are compared as sets of pointers, so any order passes. The test proves that none
  // is lost or replaced, not that the order changed.
  std::set<engine::GameObject*> before;
  for (size_t i = 0; i < parent.ChildCount(); ++i) before.insert(parent.Child(i));
  parent.AddComponent<UIContentIndexShuffler>();
  Eng().StepFrames(1);
  std::set<engine::GameObject*> after;
  for (size_t i = 0; i < parent.ChildCount(); ++i) after.insert(parent.Child(i));
  EXPECT_EQ(before, after);

  for (auto direction :
       {UIResetScrollRect::Direction::Vertical, UIResetScrollRect::Direction::Horizontal}) {
    auto& o = Sleeping("Scroll");
    auto& scroll = o.AddComponent<engine::ScrollRect>();
    scroll.content = engine::UiBuilder::Panel(o, "Content").GetComponent<engine::RectTransform>();
    // Both axes start away from zero, so the check can tell the axis that was reset from the one
    // that must keep its value: a vertical reset gives (120, 0), a horizontal one (0, 340).
    scroll.content->SetAnchoredPosition({120, 340});
    scroll.velocity = {5, 9};
    o.AddComponent<UIResetScrollRect>().directionToReset = direction;
    o.SetActive(true);
    const bool vertical = direction == UIResetScrollRect::Direction::Vertical;
    EXPECT_FLOAT_EQ(scroll.content->AnchoredPosition().x, vertical ? 120 : 0);
    EXPECT_FLOAT_EQ(scroll.content->AnchoredPosition().y, vertical ? 0 : 340);
    // The horizontal speed of 5 is cleared in both directions, also when only the vertical
    // position is reset. Leftover speed would carry the content away again.
    EXPECT_FLOAT_EQ(scroll.velocity.x, 0);
  }
}

}  // namespace
