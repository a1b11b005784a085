#include "offers/TapjoyController.h"

#include <string>

#include "core/AppStartController.h"
#include "core/GameState.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "platform/PartnerSdk.h"

namespace com::ondrel::Velmora::Quiz {

using platform::PartnerSdk;

TapjoyController* TapjoyController::Instance = nullptr;

namespace {
const bool registered = engine::Statics::Register([] { TapjoyController::Instance = nullptr; });
}  // namespace

bool TapjoyController::IsTapjoyAvailable() {
  return PartnerSdk::TapjoyIsConnected();
}

void TapjoyController::Awake() {
  (void)registered;
  Instance = this;
}

void TapjoyController::OnEnable() {
  subscriptions_ +=
      AppStartController::OnAppStartFinished.Subscribe([this] { HandleOnAppStartFinished(); });
}

void TapjoyController::OnDisable() {
  subscriptions_.Clear();
}

void TapjoyController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void TapjoyController::HandleOnAppStartFinished() {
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
  PartnerSdk::TapjoySetUserId(std::to_string(userId));
  if (!PartnerSdk::TapjoyIsConnected()) PartnerSdk::TapjoyConnect();
}

}  // namespace com::ondrel::Velmora::Quiz
