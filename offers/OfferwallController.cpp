#include "offers/OfferwallController.h"

#include "core/GameState.h"
#include "engine/Statics.h"
#include "server/PreOfferwallServerCommunicationController.h"

namespace com::ondrel::Velmora::Offerwall {

namespace {
const bool registered = engine::Statics::Register([] {
  OfferwallController::Instance = nullptr;
  OfferwallController::LoadedInitialFinishedOffers = false;
  OfferwallController::OnReceiveReward.Clear();
});
}  // namespace

OfferwallController* OfferwallController::Instance = nullptr;
bool OfferwallController::LoadedInitialFinishedOffers = false;
engine::Event<> OfferwallController::OnReceiveReward;

void OfferwallController::Awake() {
  (void)registered;
  Instance = this;
}

void OfferwallController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void OfferwallController::CheckFinishedOffers() {
  if (!GameState::Instance ||
      GameState::Instance->UserIdFromServer == GameState::UnregisteredUserId)
    return;
  lastCheck_ = platform::DateTime::UtcNow();
  if (auto* channel = Scripts::Server::PreOfferwallServerCommunicationController::Instance)
    channel->GetFinishedOffers();
}

void OfferwallController::ReceivedFinishedOffers(
    const platform::JsonValue& /*jsonFinishedOffers*/) {
  OnReceiveReward.Raise();
  LoadedInitialFinishedOffers = true;
}

}  // namespace com::ondrel::Velmora::Offerwall
