#include "offers/FyberAPIController.h"

#include "core/AppStartController.h"
#include "engine/Log.h"
#include "engine/Statics.h"

FyberAPIController* FyberAPIController::Instance = nullptr;
engine::Event<> FyberAPIController::OnFyberOffersLoaded;

namespace {
const bool registered = engine::Statics::Register([] {
  FyberAPIController::Instance = nullptr;
  FyberAPIController::OnFyberOffersLoaded.Clear();
});
}  // namespace

void FyberAPIController::Awake() {
  (void)registered;
  Instance = this;
}

void FyberAPIController::OnEnable() {
  subscriptions_ += com::ondrel::Velmora::AppStartController::OnAppStartFinished.Subscribe(
      [this] { LoadFyberAPI(); });
}

void FyberAPIController::OnDisable() {
  subscriptions_.Clear();
}

void FyberAPIController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void FyberAPIController::LoadFyberAPI() {
  AllOffers.clear();
  DownloadOffers.clear();
  FetchAllOffers();
}

void FyberAPIController::FetchAllOffers() {
  // The signed feed read is not built yet: the lists stay empty, so no download offer is shown.
  engine::Log::Debug("FyberAPIController | offer feed not read; no app offers");
}
