/*
 * Connects the Tapjoy SDK and keeps one offerwall placement filled. The end of start-up, or a
 * later player registration, sets the user id and connects if needed. The connected event then
 * names the placement, creates it and requests its content, and each dismissal requests content
 * again. ShowOfferwall depends on that chain and returns false until the content is ready.
 */
#include "offers/TapjoyController.h"

#include <string>

#include "core/AppStartController.h"
#include "core/GameState.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "platform/PartnerSdk.h"
#include "server/UserServerCommunicationController.h"

namespace com::ondrel::Velmora::Quiz {

using platform::PartnerSdk;

TapjoyController* TapjoyController::Instance = nullptr;

namespace {
const bool registered = engine::Statics::Register([] { TapjoyController::Instance = nullptr; });
}  // namespace

bool TapjoyController::IsTapjoyAvailable() {
  // Asks the SDK on every call, so no connection state is kept here that could go stale.
  return PartnerSdk::TapjoyIsConnected();
}

void TapjoyController::Awake() {
  (void)registered;
  Instance = this;
}

void TapjoyController::OnEnable() {
  subscriptions_ +=
      AppStartController::OnAppStartFinished.Subscribe([this] { HandleOnAppStartFinished(); });
  // A registration that lands after start-up hands the new id over at once.
  subscriptions_ += Scripts::Server::UserServerCommunicationController::OnPlayerRegistered.Subscribe(
      [this](int) { LoadTapjoy(); });
  subscriptions_ += PartnerSdk::OnTapjoyConnected.Subscribe([this] { HandleOnConnected(); });
  subscriptions_ += PartnerSdk::OnTapjoyContentDismissed.Subscribe(
      [this](const std::string& placement) { HandleOnContentDismissed(placement); });
}

void TapjoyController::OnDisable() {
  // Leaves the start-up flag and the placement name in place, so both still hold when the
  // component is enabled again.
  subscriptions_.Clear();
}

void TapjoyController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void TapjoyController::HandleOnAppStartFinished() {
  // Must come before the load, which otherwise returns without connecting.
  initialized_ = true;
  LoadTapjoy();
}

void TapjoyController::LoadTapjoy() {
  // An account switch during start-up: the start when start-up finishes takes the new id.
  if (!initialized_) {
    engine::Log::Debug("TapjoyController | Load skipped until start-up has finished");
    return;
  }
  const int userId =
      GameState::Instance ? GameState::Instance->UserIdFromServer : GameState::UnregisteredUserId;
  // The id is set on every load, before any connect. After an account switch on a live connection
  // only the id changes, and no second connect is made.
  PartnerSdk::TapjoySetUserId(std::to_string(userId));
  if (!PartnerSdk::TapjoyIsConnected()) PartnerSdk::TapjoyConnect();
}

bool TapjoyController::ShowOfferwall() {
  // Being connected is not enough: the name is filled in by the connected handler, so it can still
  // be empty here.
  if (!IsTapjoyAvailable() || offerwall.empty()) return false;
  if (!PartnerSdk::TapjoyIsContentAvailable(offerwall) ||
      !PartnerSdk::TapjoyIsContentReady(offerwall))
    return false;
  PartnerSdk::TapjoyShowContent(offerwall);
  return true;
}

void TapjoyController::HandleOnConnected() {
  // The name comes first because the two calls below and the dismissal handler use it. Content is
  // requested only after its placement has been created.
  offerwall = kPlacementName;
  PartnerSdk::TapjoyCreatePlacement(offerwall);
  PartnerSdk::TapjoyRequestContent(offerwall);
}

// The reported name is ignored: whichever placement was dismissed, content is requested for the
// kept one.
void TapjoyController::HandleOnContentDismissed(const std::string& /*placement*/) {
  // The kept placement's content is asked for again, so the next tap finds it ready.
  if (!offerwall.empty()) PartnerSdk::TapjoyRequestContent(offerwall);
}

}  // namespace com::ondrel::Velmora::Quiz
