#include "server/FacebookController.h"

#include "engine/Statics.h"

namespace com::ondrel::Velmora::Scripts {

namespace {
const bool registered = engine::Statics::Register([] {
  FacebookController::Instance = nullptr;
  FacebookController::OnFacebookInitialized.Clear();
});
}  // namespace

FacebookController* FacebookController::Instance = nullptr;
engine::Event<> FacebookController::OnFacebookInitialized;

void FacebookController::Awake() {
  (void)registered;
  Instance = this;
}

void FacebookController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

}  // namespace com::ondrel::Velmora::Scripts
