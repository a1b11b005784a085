#include "offers/ActivitiesController.h"

#include "engine/Statics.h"
#include "server/ActivitiesServerCommunicationController.h"

namespace com::ondrel::Velmora::Offerwall {

namespace {
const bool registered = engine::Statics::Register([] {
  ActivitiesController::Instance = nullptr;
  ActivitiesController::LoadedInitialActivities = false;
  ActivitiesController::OnCategoryCooldownStatesUpdated.Clear();
});
}  // namespace

ActivitiesController* ActivitiesController::Instance = nullptr;
bool ActivitiesController::LoadedInitialActivities = false;
engine::Event<const std::vector<QuizCategory::CategoryInfo>&, platform::DateTime>
    ActivitiesController::OnCategoryCooldownStatesUpdated;

void ActivitiesController::Awake() {
  (void)registered;
  Instance = this;
}

void ActivitiesController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void ActivitiesController::LoadActivities() {
  if (auto* channel = Scripts::Server::ActivitiesServerCommunicationController::Instance)
    channel->SendRequestActivities();
}

void ActivitiesController::HandleOnActivitiesResponse() {
  LoadedInitialActivities = true;
}

}  // namespace com::ondrel::Velmora::Offerwall
