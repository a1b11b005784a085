// The lifetime statistics' saved form, per-category counts and installation date.
#include <gtest/gtest.h>

#include "core/PlayerStats.h"
#include "platform/Json.h"
#include "platform/PlayerPrefs.h"
#include "tests/core/SaveGameTestApp.h"

namespace {

using com::ondrel::Velmora::PlayerStats;
using platform::DateTime;
using platform::PlayerPrefs;
using platform::TimeSpan;

// There is no SaveController in this scene, so the tests call SaveValues and LoadValues
// themselves.
class PlayerStatsTest : public savegame_test::SaveGameTestApp {
 protected:
  PlayerStatsTest() { stats_ = &scene_->CreateGameObject("Stats").AddComponent<PlayerStats>(); }
  PlayerStats* stats_ = nullptr;
};

TEST_F(PlayerStatsTest, SavedFormHasTheFieldNamesInOrderAndTheDictionariesAsParallelLists) {
  // Categories are kept in order of first use, not sorted: b, a, b gives the keys b, a and the
  // counts 2, 1, paired by position.
  stats_->LogCategoryStarted("b");
  stats_->LogCategoryStarted("a");
  stats_->LogCategoryStarted("b");
  stats_->LogCategoryQuestionPlayed("the_tutorial");
  stats_->SetQuizFinishedCount(2);
  stats_->SaveValues();
  const platform::JsonValue saved =
      platform::Json::ParseObject(PlayerPrefs::GetString("PlayerStatsSaveJson"));
  std::vector<std::string> keys;
  // The keys are compared in stored order, which works only because the parsed object keeps the
  // order of the text.
  for (auto it = saved.begin(); it != saved.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys,
            (std::vector<std::string>{
                "_categoryStartedCountKeys", "_categoryStartedCountValues",
                "_categoryQuestionPlayedCountKeys", "_categoryQuestionPlayedCountValues",
                "playedQuizCount", "questionCountWrong", "questionCountCorrect",
                "quizFinishedCount", "quizStartedCount", "totalSecondsPlayed", "totalDiamondCount",
                "totalCoinCount", "bestQuizCompletedTimeTicks", "appInstallationUnixTimestamp"}));
  EXPECT_EQ(saved["_categoryStartedCountKeys"].dump(), R"(["b","a"])");
  EXPECT_EQ(saved["_categoryStartedCountValues"].dump(), "[2,1]");
  EXPECT_EQ(saved["_categoryQuestionPlayedCountKeys"].dump(), "[]")
      << "tutorial ids are never counted";
}

TEST_F(PlayerStatsTest, LoadPairsUnequalListsUpToTheShorterAndKeepsAbsentFields) {
  // The text below has no totalCoinCount, so this 50 must survive the load instead of falling back
  // to 0.
  stats_->SetTotalCoinCount(50);
  // Two keys meet one value: x is paired with 4, and y has no partner and is dropped.
  PlayerStats::CountDictionary expected{{"x", 4}};
  PlayerPrefs::SetString(
      "PlayerStatsSaveJson",
      R"({"_categoryStartedCountKeys":["x","y"],"_categoryStartedCountValues":[4],"quizStartedCount":9})");
  stats_->LoadValues();
  EXPECT_EQ(stats_->GetCategoryStartedDict(), expected);
  EXPECT_EQ(stats_->QuizStartedCount(), 9);
  EXPECT_EQ(stats_->TotalCoinCount(), 50u);
}

TEST_F(PlayerStatsTest, BestQuizTimeOnlyImprovesOnAStrictlyShorterPositiveTime) {
  // A zero time stands for no result, so it is refused as a score, and a stored zero lets the
  // first positive time win. After 40 s, both 40 and 41 are refused and 39 is taken.
  EXPECT_FALSE(stats_->SetNewQuizCompletedTimeScore(TimeSpan()));
  EXPECT_TRUE(stats_->SetNewQuizCompletedTimeScore(TimeSpan::FromSeconds(40)));
  EXPECT_FALSE(stats_->SetNewQuizCompletedTimeScore(TimeSpan::FromSeconds(40)));
  EXPECT_FALSE(stats_->SetNewQuizCompletedTimeScore(TimeSpan::FromSeconds(41)));
  EXPECT_TRUE(stats_->SetNewQuizCompletedTimeScore(TimeSpan::FromSeconds(39)));
  EXPECT_EQ(stats_->BestQuizCompletedTime(), TimeSpan::FromSeconds(39));
  // Resetting brings the best time back to zero, the state in which no quiz has been completed.
  stats_->ResetStats();
  EXPECT_EQ(stats_->BestQuizCompletedTime(), TimeSpan());
}

TEST_F(PlayerStatsTest, InstallationDate_NegativeOrAbsentReadsAsUnset) {
  EXPECT_EQ(stats_->AppInstallationDateTimeUtc(), DateTime());
  // Taken before the clock synced: a date near year 1, negative seconds, so unset again.
  stats_->SetAppInstallationDateTimeUtc(DateTime(1, 1, 1, 0, 0, 5));
  EXPECT_EQ(stats_->AppInstallationDateTimeUtc(), DateTime());
  stats_->SetAppInstallationDateTimeUtc(DateTime(2026, 3, 2, 10, 0, 0));
  // Setting the date writes straight to its own preference key, without SaveValues. The number is
  // midnight of 2 March 2026, 1772409600, plus 36000 seconds for ten hours.
  EXPECT_EQ(PlayerPrefs::GetInt64("AppInstallationDateTimeUtc"), 1772445600);
  EXPECT_EQ(stats_->AppInstallationDateTimeUtc(), DateTime(2026, 3, 2, 10, 0, 0));
}

}  // namespace
