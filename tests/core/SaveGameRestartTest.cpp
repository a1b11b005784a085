// One app saves on quit; a new app on the same data folder loads it back.
#include <gtest/gtest.h>

#include "core/BoolVariable.h"
#include "core/Helpers.h"
#include "tests/core/SaveGameTestApp.h"

namespace {

using namespace com::ondrel::Velmora;
using platform::DateTime;
using platform::DateTimeKind;

// Fills the app's controllers with distinct values, ends the app, and checks what a later launch
// reads back. A launch that is to save or load needs a fixed order: AddSaveParticipants() creates
// the components behind the static Instance pointers, LoadSave() runs, and only then are values
// set or compared. Restart() destroys the engine and its scene, so expectations cross it in plain
// locals such as deviceId and payout, and components are looked up again.
class SaveGameRestartTest : public savegame_test::SaveGameTestApp {};

TEST_F(SaveGameRestartTest, ValuesSavedOnQuitAreReadBackByTheNextLaunch) {
  AddSaveParticipants();
  // Needed even on an empty folder: a launch that never loaded leaves the stored save alone when
  // it quits, as the second test shows.
  SaveController::Instance->LoadSave();
  engine_->StepFrames(3);  // the device id arrives
  const std::string deviceId = GameState::Instance->DeviceId;
  // With an empty id the comparison after the restart could pass without anything having been
  // saved.
  ASSERT_FALSE(deviceId.empty());

  GameState::Instance->UserIdFromServer = 321;
  const std::string password = GameState::Instance->GeneratePassword();
  GameState::Instance->CustomToken = "custom";
  GameState::Instance->EnergySaveMode().SetValue(true);
  GameState::IsSoundMutedByUser = true;
  Scripts::EnergyController::Instance->EnergyRefillStartTimeUtc =
      DateTime(2026, 3, 2, 9, 30, 0, DateTimeKind::Utc);
  Scripts::EnergyController::Instance->EnergyCap = 10;
  Scripts::DailyRewardController::Instance->LastDailyRewardUtc = DateTime(2026, 3, 2);
  Quiz::QuizController::Instance->lastPlayedQuizOfTheDayUTC = DateTime(2026, 3, 1, 20, 0, 0);
  Tutorial::TutorialController::Instance->SetCurrentTutorialStep(
      Tutorial::TutorialController::TutorialStep::ChooseCategories);
  PlayerStats::Instance->SetQuizFinishedCount(7);
  // Two starts of history and one of tutorial go in, but the map read back must be exactly
  // {history: 2}, so tutorial is left out.
  PlayerStats::Instance->LogCategoryStarted("history");
  PlayerStats::Instance->LogCategoryStarted("history");
  PlayerStats::Instance->LogCategoryStarted("tutorial");
  Scripts::InfluencerController::Instance->RegisterInfluencerQuizLotteryJoined("music");
  Payout::PayoutData payout;
  payout.Type = Payout::PayoutType::PayPal;
  payout.Value = 5;
  Scripts::PayoutController::Instance->AddPendingPayout(payout);
  auto category = std::make_shared<QuizCategory::QuizCategoryData>();
  category->ID = "sports";
  category->CurrentState = QuizCategory::QuizCategoryData::State::Cooldown;
  QuizCategory::QuizCategoryController::Instance->AddQuizCategory(category);
  auto* audio = scene_->FindObjectOfType<com::ondrel::Scripts::Audio::AudioController>();
  audio->SetEffectsEnabled(false);

  Restart();
  AddSaveParticipants();
  // A new object with the same ID, whose state the test never sets, so the Cooldown checked below
  // has to come from the save. It is added before the loads so that it can receive that state.
  auto fresh = std::make_shared<QuizCategory::QuizCategoryData>();
  fresh->ID = "sports";
  QuizCategory::QuizCategoryController::Instance->AddQuizCategory(fresh);
  SaveController::Instance->LoadSave();
  QuizCategory::QuizCategoryController::Instance->LoadValues();

  EXPECT_EQ(GameState::Instance->DeviceId, deviceId);
  EXPECT_EQ(GameState::Instance->UserIdFromServer, 321);
  EXPECT_EQ(GameState::Instance->Password, password);
  EXPECT_EQ(GameState::Instance->CustomToken, "custom");
  EXPECT_TRUE(GameState::Instance->EnergySaveMode().IsTrue());
  EXPECT_TRUE(GameState::IsSoundMutedByUser);
  EXPECT_EQ(Scripts::EnergyController::Instance->EnergyRefillStartTimeUtc,
            DateTime(2026, 3, 2, 9, 30, 0));
  EXPECT_EQ(Scripts::EnergyController::Instance->EnergyCap, 10);
  EXPECT_EQ(Scripts::DailyRewardController::Instance->LastDailyRewardUtc, DateTime(2026, 3, 2));
  // No local time was set before the quit, so the load must leave the unset date and not derive
  // one from LastDailyRewardUtc.
  EXPECT_EQ(Scripts::DailyRewardController::Instance->LastDailyRewardLocalTime, DateTime(1, 1, 1));
  EXPECT_EQ(Quiz::QuizController::Instance->lastPlayedQuizOfTheDayUTC,
            DateTime(2026, 3, 1, 20, 0, 0));
  EXPECT_EQ(Tutorial::TutorialController::Instance->CurrentTutorialStep(),
            Tutorial::TutorialController::TutorialStep::ChooseCategories);
  EXPECT_EQ(PlayerStats::Instance->QuizFinishedCount(), 7);
  EXPECT_EQ(PlayerStats::Instance->GetCategoryStartedDict(),
            (PlayerStats::CountDictionary{{"history", 2}}));
  EXPECT_TRUE(Scripts::InfluencerController::Instance->HasJoinedInfluencerQuizLottery("music"));
  ASSERT_EQ(Scripts::PayoutController::Instance->PendingPayouts().size(), 1u);
  EXPECT_EQ(Scripts::PayoutController::Instance->PendingPayouts()[0].PayoutData, payout);
  EXPECT_EQ(fresh->CurrentState, QuizCategory::QuizCategoryData::State::Cooldown);
  auto* freshAudio = scene_->FindObjectOfType<com::ondrel::Scripts::Audio::AudioController>();
  EXPECT_FALSE(freshAudio->EffectsEnabled());
  // Music was never touched; switching effects off must not spill over into it.
  EXPECT_TRUE(freshAudio->MusicEnabled());
  // The player's mute, restored by the game state, is applied by the audio service after it.
  EXPECT_TRUE(freshAudio->IsMuted());
  EXPECT_FLOAT_EQ(freshAudio->GetMixerParameter("VolumeMaster"), -80.0f);
}

// Three launches share the folder: the first stores 55, the second ends without calling
// LoadSave(), and the third must still read 55. A save from the second would put its own initial
// id over that value.
TEST_F(SaveGameRestartTest, AStartUpThatNeverLoadedKeepsTheEarlierSave) {
  AddSaveParticipants();
  SaveController::Instance->LoadSave();
  GameState::Instance->UserIdFromServer = 55;
  Restart();  // saved on quit

  // This launch quits during start-up, before the save game was loaded.
  AddSaveParticipants();
  // The pause here and the quit inside Restart() are both exercised, since neither may write a
  // save in this state.
  engine_->SetPaused(true);
  engine_->StepFrames(1);
  Restart();

  AddSaveParticipants();
  SaveController::Instance->LoadSave();
  EXPECT_EQ(GameState::Instance->UserIdFromServer, 55);
}

}  // namespace
