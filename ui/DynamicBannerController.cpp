#include "ui/DynamicBannerController.h"

#include "engine/Statics.h"

namespace com::ondrel::Velmora::UI {

namespace {
const bool registered = engine::Statics::Register([] {
  DynamicBannerController::Instance = nullptr;
  DynamicBannerController::OnDynamicBannerLoadingFinished.Clear();
});
}  // namespace

DynamicBannerController* DynamicBannerController::Instance = nullptr;
engine::Event<> DynamicBannerController::OnDynamicBannerLoadingFinished;

void DynamicBannerController::Awake() {
  (void)registered;
  Instance = this;
}

void DynamicBannerController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

}  // namespace com::ondrel::Velmora::UI
