#include "server/FirebaseController.h"

#include "engine/Statics.h"

namespace com::ondrel::Velmora::Scripts {

namespace {
const bool registered = engine::Statics::Register([] {
  FirebaseController::Instance = nullptr;
  FirebaseController::OnFirebaseDatabaseAvailable.Clear();
});
}  // namespace

FirebaseController* FirebaseController::Instance = nullptr;
engine::Event<> FirebaseController::OnFirebaseDatabaseAvailable;

void FirebaseController::Awake() {
  (void)registered;
  Instance = this;
}

void FirebaseController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

}  // namespace com::ondrel::Velmora::Scripts
