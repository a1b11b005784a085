/*
 * Starts the ironSource offerwall for the current server user and shows it on request. Two events
 * lead to LoadIronSource: the end of start-up, which sets initialized_, and a player registration,
 * which gets through only once that flag is set. Pause changes go straight to the SDK, whatever
 * the flag says.
 */
#include "offers/IronSourceController.h"

#include <string>

#include "core/AppStartController.h"
#include "core/GameState.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "platform/AppSettings.h"
#include "platform/PartnerSdk.h"
#include "server/UserServerCommunicationController.h"

namespace com::ondrel::Velmora::Quiz {

using platform::PartnerSdk;

IronSourceController* IronSourceController::Instance = nullptr;

namespace {
const bool registered = engine::Statics::Register([] { IronSourceController::Instance = nullptr; });
}  // namespace

bool IronSourceController::IsIronSourceAvailable() {
  return PartnerSdk::IronSourceIsOfferwallAvailable();
}

void IronSourceController::Awake() {
  (void)registered;
  Instance = this;
}

void IronSourceController::OnEnable() {
  subscriptions_ +=
      AppStartController::OnAppStartFinished.Subscribe([this] { HandleOnAppStartFinished(); });
  // A registration that lands after start-up hands the new id over at once.
  subscriptions_ += Scripts::Server::UserServerCommunicationController::OnPlayerRegistered.Subscribe(
      [this](int) { LoadIronSource(); });
}

void IronSourceController::OnDisable() {
  // initialized_ survives disabling, so after the component is enabled again a registration loads
  // the SDK without waiting for another start-up event.
  subscriptions_.Clear();
}

void IronSourceController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void IronSourceController::OnApplicationPause(bool paused) {
  PartnerSdk::IronSourceOnApplicationPause(paused);
}

void IronSourceController::HandleOnAppStartFinished() {
  // Has to be set before the call, because LoadIronSource returns early while it is false.
  initialized_ = true;
  LoadIronSource();
}

void IronSourceController::LoadIronSource() {
  // An account switch during start-up: the start when start-up finishes takes the new id.
  if (!initialized_) {
    engine::Log::Debug("IronSourceController | Load skipped until start-up has finished");
    return;
  }
  // Read afresh on each load, so a second load passes on the id of the account now in use. Without
  // a game state the unregistered id is used.
  const int userId =
      GameState::Instance ? GameState::Instance->UserIdFromServer : GameState::UnregisteredUserId;
  // Consent and user id go in before the init call, so the SDK has both when it starts.
  PartnerSdk::IronSourceSetConsent(true);
  PartnerSdk::IronSourceSetUserId(std::to_string(userId));
  PartnerSdk::IronSourceInit(platform::AppSettings::GetString("ironSourceAppKey"), "OFFERWALL");
}

bool IronSourceController::ShowOfferwall() {
  if (!IsIronSourceAvailable()) return false;
  PartnerSdk::IronSourceShowOfferwall();
  return true;
}

}  // namespace com::ondrel::Velmora::Quiz
