/*
 * Drives loading and saving by walking a fixed list of participants and calling LoadValues or
 * SaveValues on those that exist. LoadSave has to run first: until it has set savegameLoaded_,
 * Save returns without writing. From then on a save follows a pause, a quit, the end of the
 * tutorial and the server answers that SavesAfterAnswer picks out. A single flush of the
 * preference store comes after the last participant. Registration events are handled here too,
 * because they decide whether the account id in GameState is kept.
 */
#include "core/SaveController.h"

#include "audio/AudioLocator.h"
#include "core/GameState.h"
#include "core/PlayerStats.h"
#include "economy/CurrencyConverterController.h"
#include "economy/DailyRewardController.h"
#include "economy/EnergyController.h"
#include "economy/PayoutController.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "offers/AppOfferController.h"
#include "offers/FyberDailyTaskController.h"
#include "offers/InfluencerController.h"
#include "platform/CloudDatabase.h"
#include "platform/PlayerPrefs.h"
#include "quiz/QuizCategoryController.h"
#include "quiz/QuizController.h"
#include "quiz/TutorialController.h"
#include "server/ServerCommunicationController.h"
#include "server/UserServerCommunicationController.h"

namespace com::ondrel::Velmora {

SaveController* SaveController::Instance = nullptr;
engine::Event<> SaveController::OnSaveGameLoaded;
engine::Event<std::string_view, bool> SaveController::OnSaveStep;

namespace {

[[maybe_unused]] const bool registered = engine::Statics::Register([] {
  SaveController::Instance = nullptr;
  SaveController::OnSaveGameLoaded.Clear();
  SaveController::OnSaveStep.Clear();
});

using QuizCategory::QuizCategoryController;
using Scripts::Server::UserServerCommunicationController;
using Tutorial::TutorialController;
using Scripts::Server::RequestType;

// Answers that book money or progress; the game saves at once after each, so a crash neither
// loses what the server booked nor offers again what it has already paid.
bool SavesAfterAnswer(RequestType type) {
  switch (type) {
    case RequestType::QuizResult:
    case RequestType::QuizQuit:
    case RequestType::BuyCategory:
    // Delivered once: the boosts and rewards it brings exist nowhere else on the device.
    case RequestType::FinishedOffers:
    case RequestType::AddConverterSlot:
    case RequestType::StartConvertingGold:
    case RequestType::EndConvertingGold:
    case RequestType::StartMassConvertingGold:
    case RequestType::EndMassConvertingGold:
    case RequestType::StartConvertCoinsToDepotCoins:
    case RequestType::RestoreEnergyWithCoins:
    case RequestType::RefillEnergyWithFutureFyberOffer:
    case RequestType::RefillEnergyForCompletedFyberOffer:
    case RequestType::PayoutRequest:
    case RequestType::DailyReward:
    case RequestType::AppRating:
    case RequestType::FacebookLike:
    case RequestType::FyberDailyOffer:
    case RequestType::SeasonChallengeRegistration:
    case RequestType::RewardedPush:
      return true;
    // Answers of other types trigger no save of their own; what they change is written by the next
    // save that happens for another reason.
    default: return false;
  }
}

// Calls the participant when it exists in the scene; a scene without it simply skips its keys.
template <typename T, typename F>
void Step(std::string_view name, bool loading, T* participant, F&& call) {
  // An absent participant raises no step event either, so listeners hear only of steps that really
  // run.
  if (!participant) return;
  // Raised before the call, so the last name a listener received is the step in progress if that
  // step fails.
  SaveController::OnSaveStep.Raise(name, loading);
  call(*participant);
}

}  // namespace

void SaveController::Awake() {
  // The latest component to awake becomes the instance.
  Instance = this;
}

void SaveController::OnEnable() {
  subscriptions_ += GameState::OnDeviceIdFetched.Subscribe(
      [this](const std::string& deviceId) { HandleOnDeviceIdFetched(deviceId); });
  subscriptions_ += TutorialController::OnCurrentTutorialStepChanged.Subscribe(
      [this](TutorialController::TutorialStep step) {
        // Saves at once instead of through Invoke. If the save game is not loaded yet, the check
        // inside Save turns this into nothing.
        if (step == TutorialController::TutorialStep::Finish) Save();
      });
  subscriptions_ += UserServerCommunicationController::OnPlayerRegistered.Subscribe(
      [this](int userId) { HandleOnPlayerRegistered(userId); });
  subscriptions_ += UserServerCommunicationController::OnPlayerRegisteredFailed.Subscribe(
      [this](bool) { HandleOnPlayerRegisteredFailed(); });
  // The save runs on the next frame, once every listener has applied the answer.
  auto saveSoon = [this](RequestType type) {
    // The load is tested when the answer arrives, so an answer that comes before it schedules
    // nothing.
    if (SavesAfterAnswer(type) && savegameLoaded_) Invoke("SaveAfterAnswer", 0, [this] { Save(); });
  };
  // The helper is captured by value because it is a local that is gone when OnEnable returns,
  // while the subscription lives on until OnDisable.
  subscriptions_ += Scripts::Server::ServerCommunicationController::OnServerRequestSuccess.Subscribe(
      [saveSoon](RequestType type, const std::string&) { saveSoon(type); });
  // A failed request of these types saves as well, so whatever the listeners changed in response
  // to the failure is also kept.
  subscriptions_ += Scripts::Server::ServerCommunicationController::OnServerRequestFailed.Subscribe(
      [saveSoon](RequestType type, int64_t, const std::string&) { saveSoon(type); });
}

void SaveController::OnDisable() {
  subscriptions_.Clear();
}

void SaveController::OnApplicationPause(bool paused) {
  // Mobile systems can end a paused app without a quit callback, so the pause may be the last
  // chance to save.
  if (paused) Save();
}

void SaveController::OnApplicationQuit() {
  Save();
}

void SaveController::OnDestroy() {
  // Clears the pointer only if it still refers to this object, so a successor that registered in
  // the meantime stays reachable.
  if (Instance == this) Instance = nullptr;
}

void SaveController::LoadSave() {
  // The game state goes first: later steps read it (the audio service applies the player's mute).
  constexpr bool load = true;
  Step("GameState", load, GameState::Instance, [](auto& c) { c.LoadValues(); });
  Step("EnergyController", load, Scripts::EnergyController::Instance,
       [](auto& c) { c.LoadValues(); });
  Step("DailyRewardController", load, Scripts::DailyRewardController::Instance,
       [](auto& c) { c.LoadValues(); });
  Step("QuizController", load, Quiz::QuizController::Instance, [](auto& c) { c.LoadValues(); });
  Step("TutorialController", load, TutorialController::Instance, [](auto& c) { c.LoadValues(); });
  Step("CurrencyConverterController", load, Scripts::CurrencyConverterController::Instance,
       [](auto& c) { c.LoadValues(); });
  Step("PayoutController", load, Scripts::PayoutController::Instance,
       [](auto& c) { c.LoadValues(); });
  // PlayerStats ignores currency gains until the save game counts as loaded, so balances restored
  // by the other steps are not booked as earnings.
  Step("PlayerStats", load, PlayerStats::Instance, [](auto& c) { c.LoadValues(); });
  Step("InfluencerController", load, Scripts::InfluencerController::Instance,
       [](auto& c) { c.LoadValues(); });
  Step("FyberDailyTaskController", load, Scripts::FyberDailyTaskController::Instance,
       [](auto& c) { c.LoadValues(); });
  Step("AppOfferController", load, Scripts::AppOfferController::Instance,
       [](auto& c) { c.LoadValues(); });
  Step("Audio", load, com::ondrel::Scripts::Audio::AudioLocator::GetAudio(),
       [](auto& c) { c.LoadValues(); });

  // Set after the last step, so a Save triggered while participants are still loading is refused
  // and cannot store a half-loaded game. Set before the event, so a listener of OnSaveGameLoaded
  // may already save.
  savegameLoaded_ = true;
  OnSaveGameLoaded.Raise();
  engine::Log::Debug("Game Loaded!");
}

void SaveController::Save() {
  // Before the load, the components hold their defaults; saving them would overwrite the game.
  if (!savegameLoaded_) return;
  constexpr bool save = false;
  Step("GameState", save, GameState::Instance, [](auto& c) { c.SaveValues(); });
  Step("EnergyController", save, Scripts::EnergyController::Instance,
       [](auto& c) { c.SaveValues(); });
  Step("DailyRewardController", save, Scripts::DailyRewardController::Instance,
       [](auto& c) { c.SaveValues(); });
  // This participant has no counterpart in LoadSave; the other steps are the same in both methods
  // and run in the same order.
  Step("QuizCategoryController", save, QuizCategoryController::Instance,
       [](auto& c) { c.SaveValues(); });
  Step("QuizController", save, Quiz::QuizController::Instance, [](auto& c) { c.SaveValues(); });
  Step("TutorialController", save, TutorialController::Instance, [](auto& c) { c.SaveValues(); });
  Step("CurrencyConverterController", save, Scripts::CurrencyConverterController::Instance,
       [](auto& c) { c.SaveValues(); });
  Step("PayoutController", save, Scripts::PayoutController::Instance,
       [](auto& c) { c.SaveValues(); });
  // PlayerStats puts its JSON text into the preference store here without flushing, so it depends
  // on the flush that follows the steps.
  Step("PlayerStats", save, PlayerStats::Instance, [](auto& c) { c.SaveValues(); });
  Step("InfluencerController", save, Scripts::InfluencerController::Instance,
       [](auto& c) { c.SaveValues(); });
  Step("FyberDailyTaskController", save, Scripts::FyberDailyTaskController::Instance,
       [](auto& c) { c.SaveValues(); });
  Step("AppOfferController", save, Scripts::AppOfferController::Instance,
       [](auto& c) { c.SaveValues(); });
  Step("Audio", save, com::ondrel::Scripts::Audio::AudioLocator::GetAudio(),
       [](auto& c) { c.SaveValues(); });

  // One flush after the last step covers the values of the whole walk. A failure is only logged:
  // the cloud writes below still go ahead, and a later Save calls the flush again.
  if (!platform::PlayerPrefs::Save()) {
    engine::Log::Error(
        "SaveController | Unable to write the preference store; the changes stay pending");
  }
  // The question counters the quizzes raised since the last save go to disk with it.
  platform::CloudDatabase::SaveWrites();
  engine::Log::Debug("Game saved local!");
}

void SaveController::HandleOnDeviceIdFetched(const std::string& deviceId) {
  // Without a GameState the id is dropped, since nothing here keeps it for later.
  if (GameState::Instance) GameState::Instance->DeviceId = deviceId;
}

void SaveController::HandleOnPlayerRegistered(int userId) {
  engine::Log::Debug("HandleOnPlayerRegistered: " + std::to_string(userId));
  // Once set, this stays set for the life of the component and shields the account id in the
  // failure handler below.
  registeredInThisRun_ = true;
}

// If the first registration fails, the id becomes UnregisteredUserId. If registration succeeded
// earlier with id 42 and a repeated request then fails, this handler leaves the stored id alone.
void SaveController::HandleOnPlayerRegisteredFailed() {
  engine::Log::Debug("HandleOnPlayerRegisteredFailed");
  // A failure after a success in the same run (a repeated request) must not forget the account.
  if (!registeredInThisRun_ && GameState::Instance)
    GameState::Instance->UserIdFromServer = GameState::UnregisteredUserId;
}

}  // namespace com::ondrel::Velmora
