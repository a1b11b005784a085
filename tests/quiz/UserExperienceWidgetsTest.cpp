// The widgets that follow the player's level: one shows itself only at its listed levels, the
// other takes its listed or unlisted height; both look each time they are enabled.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "quiz/UIHideIfNotInUserExperience.h"
#include "quiz/UIIncreaseSizeInUserExperience.h"
#include "quiz/UserExperienceData.h"
#include "tests/support/DataFolderTest.h"

namespace {

using namespace com::ondrel::Velmora::Tutorial;
using Level = UserExperienceData::UserExperience;

// The tests build an inactive element, add a widget, fill in its fields and only then activate it,
// since enabling is the moment the widget reads the current level. `kLevels` feeds both widget
// tests with the same levels and lists. The level itself lives in the shared `UserExperienceData`,
// so each round sets it before the element is enabled.
class UserExperienceWidgetsTest : public testing_support::DataFolderTest {
 protected:
  UserExperienceWidgetsTest() : DataFolderTest("prefs.json") {}

  engine::GameObject& Element() {
    // The scene is made on first use and shared by all later elements of the same test.
    if (!scene_) scene_ = &engine_->CreateScene("Test");
    auto& element = scene_->CreateGameObject("Element");
    // The element is handed out inactive so that a widget added to it does not look at the level
    // before its list and heights are set.
    element.SetActive(false);
    return element;
  }

  engine::Scene* scene_ = nullptr;
};

// `listedNow` is the expected answer to whether `current` occurs in `listed`, written out by hand
// rather than computed.
struct LevelCase {
  Level current;
  std::vector<Level> listed;
  bool listedNow;
};
// The last row has an empty list, which counts as listing no level: the hiding widget hides and
// the sizing widget takes the unlisted height.
const LevelCase kLevels[] = {
    {Level::FirstTimeUser, {Level::FirstTimeUser}, true},
    {Level::Default, {Level::FirstTimeUser}, false},
    {Level::Default, {Level::Default, Level::FirstTimeUser}, true},
    {Level::FirstTimeUser, {}, false},
};

TEST_F(UserExperienceWidgetsTest, HideIfNotInLevel_StaysOnlyAtAListedLevelAndDoesNotComeBack) {
  for (const LevelCase& c : kLevels) {
    SCOPED_TRACE(static_cast<int>(c.current));
    UserExperienceData::GetShared().SetCurrentUserExperience(c.current);
    auto& element = Element();
    element.AddComponent<UIHideIfNotInUserExperience>().showInUserExperience = c.listed;
    element.SetActive(true);
    EXPECT_EQ(element.ActiveSelf(), c.listedNow);
  }
  // A level change later does not bring a hidden element back by itself.
  UserExperienceData::GetShared().SetCurrentUserExperience(Level::Default);
  auto& element = Element();
  element.AddComponent<UIHideIfNotInUserExperience>().showInUserExperience = {Level::FirstTimeUser};
  element.SetActive(true);
  ASSERT_FALSE(element.ActiveSelf());
  UserExperienceData::GetShared().SetCurrentUserExperience(Level::FirstTimeUser);
  EXPECT_FALSE(element.ActiveSelf());
}

TEST_F(UserExperienceWidgetsTest,
       IncreaseSizeInLevel_TakesTheListedOrUnlistedHeightAndKeepsTheWidth) {
  for (const LevelCase& c : kLevels) {
    SCOPED_TRACE(static_cast<int>(c.current));
    UserExperienceData::GetShared().SetCurrentUserExperience(c.current);
    auto& element = Element();
    auto& rect = element.AddComponent<engine::RectTransform>();
    // The starting height of 40 is neither 900 nor 300, so a widget that does nothing fails the
    // height check. The width of 320 must come through unchanged.
    rect.SetSize(320, 40);
    auto& widget = element.AddComponent<UIIncreaseSizeInUserExperience>();
    widget.showInUserExperience = c.listed;
    widget.rectTransform = &rect;
    widget.heightInUserExperience = 900;
    widget.heightNotInUserExperience = 300;
    element.SetActive(true);
    EXPECT_EQ(rect.Height(), c.listedNow ? 900.f : 300.f);
    EXPECT_EQ(rect.Width(), 320.f);
    // Enabled again at the other level, it takes that level's height.
    element.SetActive(false);
    // The level is flipped while the element is inactive. With only FirstTimeUser listed, a round
    // that starts there goes from 900 to 300; the row listing both levels stays at 900, the empty
    // one at 300.
    UserExperienceData::GetShared().SetCurrentUserExperience(
        c.current == Level::Default ? Level::FirstTimeUser : Level::Default);
    element.SetActive(true);
    // `listedNow` holds for `c.current` only, so the answer for the flipped level is looked up in
    // the list again.
    const bool listedThen =
        std::find(c.listed.begin(), c.listed.end(),
                  UserExperienceData::GetShared().CurrentUserExperience()) != c.listed.end();
    EXPECT_EQ(rect.Height(), listedThen ? 900.f : 300.f);
  }
}

}  // namespace
