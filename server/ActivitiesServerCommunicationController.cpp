#include "server/ActivitiesServerCommunicationController.h"

#include "engine/Statics.h"

namespace com::ondrel::Velmora::Scripts::Server {

namespace {
const bool registered = engine::Statics::Register([] {
  ActivitiesServerCommunicationController::Instance = nullptr;
});
}  // namespace

ActivitiesServerCommunicationController* ActivitiesServerCommunicationController::Instance =
    nullptr;

void ActivitiesServerCommunicationController::Awake() {
  (void)registered;
  Instance = this;
}

void ActivitiesServerCommunicationController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void ActivitiesServerCommunicationController::SendRequestActivities() {
  StartCoroutine(GetRequest("activities", RequestType::Activities));
}

}  // namespace com::ondrel::Velmora::Scripts::Server
