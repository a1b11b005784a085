/*
 * Checks what reaches the disk and when: the fixed order in which a load and a save visit the
 * components, the events and server answers that set off a save, and what belongs in protected
 * storage instead of the plain preferences. Saving is held back until a load has run, so tests
 * that expect a save call LoadSave first. Durability is tested by destroying the engine without a
 * quit, starting another on the same files and reading the stored records. Components are reached
 * through their static Instance, so a test that goes on after a restart has to add them again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BoolVariable.h"
#include "core/Helpers.h"
#include "core/SaveController.h"
#include "platform/Device.h"
#include "platform/Json.h"
#include "server/ServerCommunicationController.h"
#include "server/UserServerCommunicationController.h"
#include "tests/core/SaveGameTestApp.h"

namespace {

namespace fs = std::filesystem;
using com::ondrel::Velmora::GameState;
using com::ondrel::Velmora::SaveController;
using com::ondrel::Velmora::Tutorial::TutorialController;

class SaveControllerTest : public savegame_test::SaveGameTestApp {
 protected:
  // The participants belong to the running engine's scene, so this call covers only the first
  // engine; tests that restart repeat it.
  SaveControllerTest() { AddSaveParticipants(); }

  // Runs LoadSave or Save through a member pointer and returns the step names in the order they
  // were announced. Each step must also carry the expected direction, so a save set off during a
  // load would fail here. The handler writes into a local vector and must not outlive this call.
  std::vector<std::string> RecordSteps(bool loading, void (SaveController::*run)()) {
    std::vector<std::string> steps;
    auto sub = SaveController::OnSaveStep.Subscribe([&](std::string_view name, bool isLoad) {
      EXPECT_EQ(isLoad, loading) << name;
      steps.emplace_back(name);
    });
    (SaveController::Instance->*run)();
    return steps;
  }
};

TEST_F(SaveControllerTest, LoadSave_CallsEveryParticipantInTheFixedOrderThenAnnouncesTheLoad) {
  int loadedEvents = 0;
  bool wasLoadedWhenRaised = false;
  auto sub = SaveController::OnSaveGameLoaded.Subscribe([&] {
    ++loadedEvents;
    // The flag is read inside the handler because afterwards it would be true in either case;
    // listeners may rely on SavegameLoaded as soon as the event reaches them.
    wasLoadedWhenRaised = SaveController::Instance->SavegameLoaded();
  });
  EXPECT_FALSE(SaveController::Instance->SavegameLoaded());

  // The whole list is compared, so a missing, added or swapped participant fails.
  // QuizCategoryController is saved but has no load step, which is why this list is one shorter
  // than the one for saving.
  const std::vector<std::string> expected{"GameState",
                                          "EnergyController",
                                          "DailyRewardController",
                                          "QuizController",
                                          "TutorialController",
                                          "CurrencyConverterController",
                                          "PayoutController",
                                          "PlayerStats",
                                          "InfluencerController",
                                          "FyberDailyTaskController",
                                          "AppOfferController",
                                          "Audio"};
  EXPECT_EQ(RecordSteps(true, &SaveController::LoadSave), expected);
  EXPECT_EQ(loadedEvents, 1);
  EXPECT_TRUE(wasLoadedWhenRaised);
  EXPECT_TRUE(engine::Log::Contains("Game Loaded!"));
}

TEST_F(SaveControllerTest,
       Save_CallsEveryParticipantInTheFixedOrderWithTheCatalogueAfterTheDailyReward) {
  SaveController::Instance->LoadSave();
  // The save needs a load before it, or no step would be announced at all.
  const std::vector<std::string> expected{"GameState",
                                          "EnergyController",
                                          "DailyRewardController",
                                          "QuizCategoryController",
                                          "QuizController",
                                          "TutorialController",
                                          "CurrencyConverterController",
                                          "PayoutController",
                                          "PlayerStats",
                                          "InfluencerController",
                                          "FyberDailyTaskController",
                                          "AppOfferController",
                                          "Audio"};
  EXPECT_EQ(RecordSteps(false, &SaveController::Save), expected);
  EXPECT_TRUE(engine::Log::Contains("Game saved local!"));
}

TEST_F(SaveControllerTest, NothingIsSavedBeforeTheLoad) {
  // A pause or quit during start-up must not overwrite the stored game with defaults.
  engine_->SetPaused(true);
  engine_->StepFrames(1);
  SaveController::Instance->Save();
  EXPECT_FALSE(engine::Log::Contains("Game saved local!"));
  EXPECT_FALSE(platform::PlayerPrefs::HasKey("EnergySave"));
  EXPECT_FALSE(platform::SecureStorage::Has(GameState::StateKey));
  // The file may be absent or may already hold other preferences, so only the energy record inside
  // it counts as a failure.
  EXPECT_FALSE(FileExists("prefs.json") &&
               ReadFile("prefs.json").find("EnergySave") != std::string::npos);
}

TEST_F(SaveControllerTest, EachSaveTriggerWritesTheStoreToDisk) {
  enum class Trigger { Pause, TutorialFinish, Quit, QuizFinished, QuizAborted, PurchaseFailed };
  const std::pair<Trigger, const char*> triggers[] = {{Trigger::Pause, "pause"},
                                                      {Trigger::TutorialFinish, "tutorial finish"},
                                                      {Trigger::Quit, "quit"},
                                                      {Trigger::QuizFinished, "quiz finish answer"},
                                                      {Trigger::QuizAborted, "quiz abort answer"},
                                                      {Trigger::PurchaseFailed, "refused purchase answer"}};
  using com::ondrel::Velmora::Scripts::Server::ServerCommunicationController;
  using CustomEnum::RequestType;
  // Every pass uses a new value, 41 for the pause up to 46 for the refused purchase. The store
  // survives from pass to pass, and a repeated value could be an older save's.
  int cap = 40;
  for (const auto& [trigger, name] : triggers) {
    // Each pass runs on a new SaveController after the restart, and that one refuses to save until
    // it has loaded.
    SaveController::Instance->LoadSave();
    // Changed in memory only; it reaches the disk only through a save and its flush.
    com::ondrel::Velmora::Scripts::EnergyController::Instance->EnergyCap = ++cap;
    // The log also has to be cleared, or the message from the previous pass would satisfy the
    // check below.
    engine::Log::ClearCaptured();
    switch (trigger) {
      case Trigger::Pause:
        engine_->SetPaused(true);
        engine_->StepFrames(1);
        break;
      case Trigger::TutorialFinish:
        // No frame is stepped after this: reaching the last tutorial step saves within the call,
        // as quitting does.
        TutorialController::Instance->SetCurrentTutorialStep(
            TutorialController::TutorialStep::Finish);
        break;
      case Trigger::Quit:
        engine_->Quit();
        break;
      case Trigger::QuizFinished:
        ServerCommunicationController::OnServerRequestSuccess.Raise(RequestType::QuizResult, "{}");
        // Saves set off by a server answer may come a frame later than the answer, so frames are
        // stepped before the engine is destroyed.
        engine_->StepFrames(2);
        break;
      case Trigger::QuizAborted:
        ServerCommunicationController::OnServerRequestSuccess.Raise(RequestType::QuizQuit, "{}");
        engine_->StepFrames(2);
        break;
      case Trigger::PurchaseFailed:
        // A refused purchase saves as well, although the request failed.
        ServerCommunicationController::OnServerRequestFailed.Raise(RequestType::BuyCategory, 400, "{}");
        engine_->StepFrames(2);
        break;
    }
    EXPECT_TRUE(engine::Log::Contains("Game saved local!")) << name;
    // The process dies right after: only what was flushed survives.
    engine_.reset();
    StartEngine();
    const platform::JsonValue energySave =
        platform::Json::ParseObject(platform::PlayerPrefs::GetString("EnergySave"));
    EXPECT_EQ(platform::Json::GetInt(energySave, "EnergyCap"), cap) << name;
    // The new engine starts without these components, and the next pass reaches them through
    // Instance at once.
    AddSaveParticipants();
  }
}

TEST_F(SaveControllerTest, EveryAnswerThatBooksMoneyOrProgressIsOnDiskByTheNextFrame) {
  using com::ondrel::Velmora::Scripts::Server::ServerCommunicationController;
  using CustomEnum::RequestType;
  // The rows that do not save are the control: they show that neither a restart nor an unrelated
  // answer writes the store, so the other rows prove a real save.
  struct Case {
    RequestType type;
    bool saves;
  };
  const Case cases[] = {
      {RequestType::PayoutRequest, true},
      {RequestType::StartMassConvertingGold, true},
      {RequestType::EndMassConvertingGold, true},
      {RequestType::StartConvertingGold, true},
      {RequestType::EndConvertingGold, true},
      {RequestType::StartConvertCoinsToDepotCoins, true},
      {RequestType::RestoreEnergyWithCoins, true},
      {RequestType::RefillEnergyWithFutureFyberOffer, true},
      {RequestType::RefillEnergyForCompletedFyberOffer, true},
      {RequestType::DailyReward, true},
      {RequestType::FinishedOffers, true},
      {RequestType::AppRating, true},
      {RequestType::FacebookLike, true},
      {RequestType::FyberDailyOffer, true},
      {RequestType::SeasonChallengeRegistration, true},
      {RequestType::RewardedPush, true},
      // Answers that only read leave the disk alone.
      {RequestType::DynamicBanner, false},
      {RequestType::PlayerCategories, false},
  };
  // The value rises on each of the 36 passes, 18 types answered and lost. The saving types use 61
  // to 92, so the read-only ones, with 93 to 96, must not find their own value on disk.
  int cap = 60;
  for (const Case& c : cases) {
    // A lost answer is raised as a failure with status 0 and no body. It has to save just like a
    // success for the types marked as saving.
    for (const bool answered : {true, false}) {
      SCOPED_TRACE(CustomEnum::RequestTypeName(c.type) + (answered ? " answered" : " lost"));
      SaveController::Instance->LoadSave();
      com::ondrel::Velmora::Scripts::EnergyController::Instance->EnergyCap = ++cap;
      if (answered)
        ServerCommunicationController::OnServerRequestSuccess.Raise(c.type, "{}");
      else
        ServerCommunicationController::OnServerRequestFailed.Raise(c.type, 0, "");
      engine_->StepFrames(2);
      // The process dies right after: only what was flushed survives.
      engine_.reset();
      StartEngine();
      const platform::JsonValue energySave =
          platform::Json::ParseObject(platform::PlayerPrefs::GetString("EnergySave"));
      // The expected value is the one set in this pass; an older value in the store means that
      // this pass was not saved.
      if (c.saves)
        EXPECT_EQ(platform::Json::GetInt(energySave, "EnergyCap"), cap);
      else
        EXPECT_NE(platform::Json::GetInt(energySave, "EnergyCap"), cap);
      // The next pass loads through the new engine's components, so they are added before the loop
      // goes on.
      AddSaveParticipants();
    }
  }
}

TEST_F(SaveControllerTest, ResumingDoesNotSave) {
  SaveController::Instance->LoadSave();
  engine_->SetPaused(true);
  engine_->StepFrames(1);
  // The pause itself has just saved, so its message must go before the resume can be judged.
  engine::Log::ClearCaptured();
  engine_->SetPaused(false);
  engine_->StepFrames(1);
  EXPECT_FALSE(engine::Log::Contains("Game saved local!"));
}

// Values are set directly on the state and read back from the raw text, so the test fixes the
// stored names and order that existing saves depend on, not just a round trip.
TEST_F(SaveControllerTest, TheStateRecordKeepsItsFieldOrderInProtectedStorage) {
  SaveController::Instance->LoadSave();
  GameState& state = *GameState::Instance;
  state.DeviceId = "device-1";
  state.UserIdFromServer = 77;
  state.GeneratePassword();
  state.CustomToken = "token-1";
  // This is a static member, yet it is stored in the same record as the fields of the instance.
  GameState::IsSoundMutedByUser = true;
  SaveController::Instance->Save();

  const auto text = platform::SecureStorage::Get("state");
  ASSERT_TRUE(text.has_value());
  const platform::JsonValue record = platform::Json::ParseObject(*text);
  std::vector<std::string> keys;
  for (auto it = record.begin(); it != record.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys,
            (std::vector<std::string>{"device_id", "user_id_from_server", "password",
                                      "custom_token", "energy_save_mode", "IsSoundMutedByUser"}));
  // The user id is stored as a number and the flags as booleans; a quoted 77 would not be equal
  // here.
  EXPECT_EQ(record["user_id_from_server"], 77);
  // The test never sets this field, so the record must contain it even at its default.
  EXPECT_EQ(record["energy_save_mode"], false);
  EXPECT_EQ(record["IsSoundMutedByUser"], true);
  // The record holds the password and the token, so it may not appear among the plain preferences
  // under the same key.
  EXPECT_FALSE(platform::PlayerPrefs::HasKey("state"));
}

TEST_F(SaveControllerTest, ThePasswordNeverReachesThePlainStoreOrTheLog) {
  SaveController::Instance->LoadSave();
  const std::string password = GameState::Instance->GeneratePassword();
  EXPECT_EQ(password.size(), 32u) << "128 bits in hex";
  EXPECT_EQ(password.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_NE(GameState::Instance->GeneratePassword(), password) << "a fresh secret each time";
  // The check above has already replaced the first password, so the current one is read again.
  // Searching the files for the old one would prove nothing.
  const std::string current = GameState::Instance->Password;
  GameState::Instance->UserIdFromServer = 5;
  // Registration is included because it writes to the log and saves, two places where the password
  // could slip out.
  com::ondrel::Velmora::Scripts::Server::UserServerCommunicationController::OnPlayerRegistered
      .Raise(5);
  SaveController::Instance->Save();
  // Quitting before the files are read makes sure that they hold the final state.
  engine_->Quit();

  EXPECT_EQ(ReadFile("prefs.json").find(current), std::string::npos);
  EXPECT_EQ(AllLogText().find(current), std::string::npos);
  // The counterpart to the two searches above: the password was really written, so its absence
  // there means something.
  EXPECT_NE(ReadFile("secure.json").find(current), std::string::npos);
  const auto perms = fs::status(fs::path(dir_) / "secure.json").permissions();
  // All group and other bits must be clear. A mode of 0600 leaves 0 under this mask, while 0644
  // leaves 0044 and fails.
  EXPECT_EQ(perms & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
  // Not derivable from what the plain store holds.
  EXPECT_NE(current, com::ondrel::Velmora::Scripts::Helpers::CalculateMD5Hash(
                         com::ondrel::Velmora::Scripts::Helpers::GetBundleVersion() +
                         platform::PlayerPrefs::GetString("MaskedUdidHash")));
}

TEST_F(SaveControllerTest, ADeviceIdInTheSaveIsThereAsSoonAsTheGameLoads) {
  // The record is placed in storage before the load, as if an earlier run had written it.
  platform::SecureStorage::Set("state", R"({"device_id":"saved-device","user_id_from_server":12})");
  std::vector<std::string> savedIds;
  // The subscription has to exist before the load, since the saved id is announced during it.
  auto sub = GameState::OnSavedDeviceIdLoaded.Subscribe(
      [&](const std::string& id) { savedIds.push_back(id); });
  SaveController::Instance->LoadSave();
  // Start-up's device-id gate tests DeviceId right after the load; it needs no advertising-id
  // answer.
  EXPECT_EQ(GameState::Instance->DeviceId, "saved-device");
  // Comparing the whole list also shows that the id was announced exactly once.
  EXPECT_EQ(savedIds, std::vector<std::string>{"saved-device"});
  EXPECT_EQ(GameState::Instance->UserIdFromServer, 12);
}

TEST_F(SaveControllerTest, WithoutAnAdvertisingIdTheInstallationIdBecomesTheDeviceId) {
  std::vector<std::string> fetched;
  auto sub =
      GameState::OnDeviceIdFetched.Subscribe([&](const std::string& id) { fetched.push_back(id); });
  engine_->StepFrames(3);  // the component asks when it starts; the answer comes on a later frame
  // This has to stop the test on failure, because the next lines read the first element.
  ASSERT_EQ(fetched.size(), 1u);
  // The same id must arrive in both places, the event's argument and the DeviceId field.
  EXPECT_EQ(fetched[0], com::ondrel::Velmora::Scripts::Helpers::GetUniqueID());
  EXPECT_EQ(GameState::Instance->DeviceId, fetched[0]);
}

TEST_F(SaveControllerTest, AnAdvertisingIdReplacesTheLoadedDeviceId) {
  platform::SecureStorage::Set("state", R"({"device_id":"saved-device"})");
  // The second argument is the limit-tracking flag, read back at the end; the id is used as the
  // device id even with the flag set.
  platform::Device::SetAdvertisingIdForTests("ad-id-1", true);
  SaveController::Instance->LoadSave();
  // The request is made after the load, so its answer arrives last and replaces the saved id.
  GameState::Instance->LoadDeviceID();
  engine_->StepFrames(3);
  EXPECT_EQ(GameState::Instance->DeviceId, "ad-id-1");
  EXPECT_TRUE(GameState::Instance->IsGoogleAdIdLimitTrackingEnabled);
}

// The steps share one run and depend on their order: a failure clears the user id only while no
// registration has succeeded, so the failing case has to come before the success.
TEST_F(SaveControllerTest, RegistrationOutcomes) {
  using com::ondrel::Velmora::Scripts::Server::UserServerCommunicationController;
  SaveController::Instance->LoadSave();

  // A failure before any success forgets the user id.
  GameState::Instance->UserIdFromServer = 3;
  UserServerCommunicationController::OnPlayerRegisteredFailed.Raise(true);
  EXPECT_EQ(GameState::Instance->UserIdFromServer, GameState::UnregisteredUserId);
  EXPECT_TRUE(engine::Log::Contains("HandleOnPlayerRegisteredFailed"));

  // A success is on disk at once, before any pause.
  GameState::Instance->UserIdFromServer = 41;
  // No frame, pause or quit follows before the engine is destroyed, so this event alone has to put
  // 41 on disk.
  UserServerCommunicationController::OnPlayerRegistered.Raise(41);
  EXPECT_TRUE(engine::Log::Contains("HandleOnPlayerRegistered: 41"));

  // A later failure in the same run keeps the account.
  UserServerCommunicationController::OnPlayerRegisteredFailed.Raise(true);
  // The same event that cleared the id 3 above now leaves 41 alone, because a success came in
  // between.
  EXPECT_EQ(GameState::Instance->UserIdFromServer, 41);

  // The process dies without a pause or quit; the account survives.
  engine_.reset();
  StartEngine();
  const platform::JsonValue state =
      platform::Json::ParseObject(platform::SecureStorage::Get("state").value_or(""));
  // The record is read straight from storage without a load, so 41 comes from the file and not
  // from memory. It also shows that the later failure did not overwrite the stored account.
  EXPECT_EQ(platform::Json::GetInt(state, "user_id_from_server"), 41);
}

}  // namespace
