#include "server/OneSignalController.h"

#include "engine/Statics.h"

namespace com::ondrel::Velmora::Scripts {

namespace {
const bool registered = engine::Statics::Register([] {
  OneSignalController::Instance = nullptr;
  OneSignalController::OnOneSignalInitialized.Clear();
});
}  // namespace

OneSignalController* OneSignalController::Instance = nullptr;
engine::Event<> OneSignalController::OnOneSignalInitialized;

void OneSignalController::Awake() {
  (void)registered;
  Instance = this;
}

void OneSignalController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

}  // namespace com::ondrel::Velmora::Scripts
