// The stored first-time-user level: every read goes to the store, every set stores, logs and
// announces (also an unchanged level), and the level outlives a restart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "platform/PlayerPrefs.h"
#include "quiz/UserExperienceData.h"
#include "tests/support/DataFolderTest.h"

namespace {

using com::ondrel::Velmora::Tutorial::UserExperienceData;
using Level = UserExperienceData::UserExperience;

// Each test gets its store from the folder fixture and a listener that is subscribed in the
// constructor, so every level announced during the test lands in `raised_` in order. The tests
// drive the shared `UserExperienceData` and compare three traces of one action: the number in the
// store, the announced levels and the captured log lines. `Value` and `SetValue` are checked
// within one run, `Load` across a simulated restart.
class UserExperienceDataTest : public testing_support::DataFolderTest {
 protected:
  UserExperienceDataTest() : DataFolderTest("prefs.json") {
    events_ = UserExperienceData::OnUserExperienceChanged.Subscribe(
        [this](Level level) { raised_.push_back(level); });
  }
  static std::vector<std::string> Lines() {
    std::vector<std::string> out;
    for (const auto& line : engine::Log::Captured()) out.push_back(line.text);
    return out;
  }

  engine::Subscription events_;
  std::vector<Level> raised_;
};

TEST_F(UserExperienceDataTest, Reads_FollowTheStoreAndTakeUnknownNumbersAsTheDefault) {
  struct Case {
    const char* name;
    int stored;  // -1: no value stored
    Level expected;
  };
  const Case cases[] = {
      {"nothing stored", -1, Level::Default},
      {"default stored", 0, Level::Default},
      {"first-time user stored", 1, Level::FirstTimeUser},
      {"a number that names no level", 7, Level::Default},
  };
  auto& data = UserExperienceData::GetShared();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The key is removed in each round, so the -1 row finds no value and no row sees the number of
    // the one before.
    platform::PlayerPrefs::DeleteKey(UserExperienceData::CurrentUserExperienceKey);
    if (c.stored >= 0)
      platform::PlayerPrefs::SetInt(UserExperienceData::CurrentUserExperienceKey, c.stored);
    EXPECT_EQ(data.Value(), c.expected);
    EXPECT_EQ(data.IsFirstTimeUser(), c.expected == Level::FirstTimeUser);
  }
  EXPECT_TRUE(raised_.empty()) << "reading announces nothing";
}

TEST_F(UserExperienceDataTest, Set_StoresLogsAndAnnouncesAlsoAnUnchangedLevel) {
  auto& data = UserExperienceData::GetShared();
  data.SetValue(Level::FirstTimeUser);
  data.SetValue(Level::FirstTimeUser);
  data.SetValue(Level::Default);
  EXPECT_EQ(raised_,
            (std::vector<Level>{Level::FirstTimeUser, Level::FirstTimeUser, Level::Default}));
  // The left-hand level is the one in force before that call. The first line starts from Default
  // because nothing is stored yet.
  EXPECT_EQ(Lines(),
            (std::vector<std::string>{"CurrentUserExperience: Default -> FirstTimeUser",
                                      "CurrentUserExperience: FirstTimeUser -> FirstTimeUser",
                                      "CurrentUserExperience: FirstTimeUser -> Default"}));
  // The fallback of -1 tells a stored 0, which is Default, from a missing key.
  EXPECT_EQ(platform::PlayerPrefs::GetInt(UserExperienceData::CurrentUserExperienceKey, -1), 0);
}

TEST_F(UserExperienceDataTest, Load_AnnouncesTheLevelStoredInAnEarlierRun) {
  UserExperienceData::GetShared().SetValue(Level::FirstTimeUser);
  ASSERT_TRUE(platform::PlayerPrefs::Save());
  // The old subscription is let go before the engine is torn down, and a new one is taken once the
  // app runs again.
  events_ = {};
  engine_.reset();
  StartApp();
  events_ = UserExperienceData::OnUserExperienceChanged.Subscribe(
      [this](Level level) { raised_.push_back(level); });
  // `raised_` and the log still hold the FirstTimeUser set before the restart. Without clearing
  // both, that entry could pass for the work of `Load`.
  raised_.clear();
  engine::Log::ClearCaptured();

  auto& data = UserExperienceData::GetShared();
  data.Load();
  EXPECT_EQ(raised_, std::vector<Level>{Level::FirstTimeUser});
  EXPECT_EQ(Lines(), std::vector<std::string>{"Loaded CurrentUserExperience: FirstTimeUser"});
  EXPECT_EQ(data.ToString(), "FirstTimeUser");
}

}  // namespace
