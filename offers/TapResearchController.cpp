/*
 * Runs the TapResearch survey wall from SDK events. The end of start-up opens the gate for
 * loading, which configures the SDK, sets the user id and requests a placement; a later player
 * registration repeats the whole sequence. The SDK's ready report fills the kept placement and
 * tells listeners whether a wall is available. Dismissing a wall requests the next placement, and
 * until that is reported ready ShowOfferwall refuses.
 */
#include "offers/TapResearchController.h"

#include "core/AppStartController.h"
#include "core/GameState.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "platform/AppSettings.h"
#include "platform/PartnerSdk.h"
#include "server/UserServerCommunicationController.h"

namespace com::ondrel::Velmora::Scripts {

using platform::PartnerSdk;

TapResearchController* TapResearchController::Instance = nullptr;
engine::Event<> TapResearchController::OnTapResearchAvailable;
engine::Event<> TapResearchController::OnTapResearchNotAvailable;

namespace {
// Besides the instance pointer, the static events are emptied, because their subscribers would
// otherwise outlive the reset.
const bool registered = engine::Statics::Register([] {
  TapResearchController::Instance = nullptr;
  TapResearchController::OnTapResearchAvailable.Clear();
  TapResearchController::OnTapResearchNotAvailable.Clear();
});
}  // namespace

void TapResearchController::Awake() {
  (void)registered;
  Instance = this;
}

void TapResearchController::OnEnable() {
  subscriptions_ +=
      AppStartController::OnAppStartFinished.Subscribe([this] { HandleOnAppStartFinished(); });
  // A registration that lands after start-up hands the new id over at once.
  subscriptions_ += Scripts::Server::UserServerCommunicationController::OnPlayerRegistered.Subscribe(
      [this](int) { LoadTapResearch(); });
  subscriptions_ += PartnerSdk::OnTapResearchPlacementReady.Subscribe(
      [this](const std::string& placementIdentifier, bool surveyWallAvailable) {
        HandleOnPlacementReady(placementIdentifier, surveyWallAvailable);
      });
  // A dismissed wall is used up; a fresh placement replaces it once the SDK reports it ready.
  subscriptions_ += PartnerSdk::OnTapResearchSurveyWallDismissed.Subscribe(
      [this](const std::string&) { InitTapResearchPlacement(); });
}

void TapResearchController::OnDisable() {
  // Only the subscriptions go. The start-up flag stays set, so a component enabled again still
  // loads on a new registration without waiting for start-up to finish once more.
  subscriptions_.Clear();
}

void TapResearchController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void TapResearchController::HandleOnAppStartFinished() {
  // Must be set before the load, which returns early without it.
  initialized_ = true;
  LoadTapResearch();
}

void TapResearchController::LoadTapResearch() {
  // An account switch during start-up: the start when start-up finishes takes the new id.
  if (!initialized_) {
    engine::Log::Debug("TapResearchController | Load skipped until start-up has finished");
    return;
  }
  // Without a GameState, the unregistered id is handed over instead.
  const int userId =
      GameState::Instance ? GameState::Instance->UserIdFromServer : GameState::UnregisteredUserId;
  PartnerSdk::TapResearchConfigure(platform::AppSettings::GetString("tapResearchApiToken"));
  PartnerSdk::TapResearchSetUniqueUserIdentifier(std::to_string(userId));
  InitTapResearchPlacement();
}

void TapResearchController::InitTapResearchPlacement() {
  // Closes the old placement at once, so a tap between this request and the ready report shows
  // nothing. The entry and its identifier are kept; only the availability is withdrawn.
  if (TapresearchPlacement) TapresearchPlacement->IsSurveyWallAvailable = false;
  PartnerSdk::TapResearchInitPlacement(
      platform::AppSettings::GetString("tapResearchPlacementIdentifier"));
}

// Showing does not mark the placement as used; that happens when the wall is dismissed.
bool TapResearchController::ShowOfferwall() {
  if (!TapresearchPlacement || !TapresearchPlacement->IsSurveyWallAvailable) return false;
  PartnerSdk::TapResearchShowSurveyWall(TapresearchPlacement->PlacementIdentifier);
  return true;
}

void TapResearchController::HandleOnPlacementReady(const std::string& placementIdentifier,
                                                   bool surveyWallAvailable) {
  // Stored before the event is raised, so a listener that calls ShowOfferwall straight away sees
  // the new placement. It replaces the old entry even when no wall is available.
  TapresearchPlacement = Placement{placementIdentifier, surveyWallAvailable};
  if (surveyWallAvailable)
    OnTapResearchAvailable.Raise();
  else
    OnTapResearchNotAvailable.Raise();
}

}  // namespace com::ondrel::Velmora::Scripts
