#include "server/PreOfferwallServerCommunicationController.h"

#include "engine/Statics.h"

namespace com::ondrel::Velmora::Scripts::Server {

namespace {
const bool registered = engine::Statics::Register([] {
  PreOfferwallServerCommunicationController::Instance = nullptr;
});
}  // namespace

PreOfferwallServerCommunicationController* PreOfferwallServerCommunicationController::Instance =
    nullptr;

void PreOfferwallServerCommunicationController::Awake() {
  (void)registered;
  Instance = this;
}

void PreOfferwallServerCommunicationController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void PreOfferwallServerCommunicationController::GetFinishedOffers() {
  StartCoroutine(GetRequest("offer/list", RequestType::FinishedOffers));
}

}  // namespace com::ondrel::Velmora::Scripts::Server
