/*
 * Drives the Pollfish SDK from app events. Start-up, a return from the earn-coins screen and a new
 * registration all lead to InitPollfish, which does nothing until start-up has finished. Showing a
 * survey is a separate path that asks the SDK for availability at the moment of the request.
 */
#include "offers/PollfishController.h"

#include "core/AppStartController.h"
#include "core/GameState.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "platform/AppSettings.h"
#include "platform/PartnerSdk.h"
#include "server/UserServerCommunicationController.h"
#include "ui/UIController.h"

namespace com::ondrel::Velmora::Scripts {

using platform::PartnerSdk;
using GameScreen = UI::UIController::GameScreen;

PollfishController* PollfishController::Instance = nullptr;

namespace {
const bool registered = engine::Statics::Register([] { PollfishController::Instance = nullptr; });

bool IsDesktopRun() {
  return engine::Application::Platform() == engine::RuntimePlatform::Desktop;
}
}  // namespace

bool PollfishController::IsPollfishAvailable() {
  // A desktop run is ruled out first, so the SDK is not asked there.
  if (IsDesktopRun() || PartnerSdk::PollfishSurveyCompleted()) return false;
  return PartnerSdk::PollfishIsSurveyPresent();
}

void PollfishController::Awake() {
  (void)registered;
  Instance = this;
}

void PollfishController::OnEnable() {
  subscriptions_ +=
      AppStartController::OnAppStartFinished.Subscribe([this] { HandleOnAppStartFinished(); });
  subscriptions_ += UI::UIController::OnGameScreenChanged.Subscribe(
      [this](GameScreen screen, UI::UIController::GameScreenTab, const UI::UIController::Params&) {
        // Both screens must match: reaching the home screen from anywhere but the earn-coins
        // screen does not initialise the SDK again.
        if (screen == GameScreen::HomeScreen &&
            UI::UIController::PreviousGameScreen() == GameScreen::EarnCoins)
          InitPollfish();
      });
  // A registration that lands after start-up hands the new id over at once.
  subscriptions_ += Server::UserServerCommunicationController::OnPlayerRegistered.Subscribe(
      [this](int) { InitPollfish(); });
}

void PollfishController::OnDisable() {
  subscriptions_.Clear();
}

void PollfishController::OnDestroy() {
  // A newer instance may have taken the pointer in its Awake; only the current holder clears it.
  if (Instance == this) Instance = nullptr;
}

void PollfishController::HandleOnAppStartFinished() {
  // The flag has to be set before the call, because InitPollfish returns while it is false.
  initialized_ = true;
  InitPollfish();
}

void PollfishController::InitPollfish() {
  if (!initialized_) return;
  apiKey = platform::AppSettings::GetString("pollfishApiKey");
  if (IsDesktopRun()) return;
  // Read anew on each call, so a registration that came before start-up finished is still picked
  // up by the first initialisation.
  const int userId =
      GameState::Instance ? GameState::Instance->UserIdFromServer : GameState::UnregisteredUserId;
  PartnerSdk::PollfishInit(static_cast<int>(pollfishPosition), indPadding, apiKey,
                           engine::Application::IsDebugBuild(), customMode,
                           std::to_string(userId));
  // Surveys open only through the earn-coins entry, never through the SDK's own indicator.
  PartnerSdk::PollfishHide();
}

bool PollfishController::ShowOfferwall() {
  if (!IsPollfishAvailable()) return false;
  PartnerSdk::PollfishShow();
  return true;
}

}  // namespace com::ondrel::Velmora::Scripts
