#include "server/BannerServerCommunicationController.h"

#include "engine/Statics.h"

namespace com::ondrel::Velmora::Scripts::Server {

namespace {
const bool registered = engine::Statics::Register([] {
  BannerServerCommunicationController::Instance = nullptr;
});
}  // namespace

BannerServerCommunicationController* BannerServerCommunicationController::Instance = nullptr;

void BannerServerCommunicationController::Awake() {
  (void)registered;
  Instance = this;
}

void BannerServerCommunicationController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void BannerServerCommunicationController::LoadBannerData() {
  StartCoroutine(GetRequest("/banner/active", RequestType::DynamicBanner));
}

}  // namespace com::ondrel::Velmora::Scripts::Server
