// Keeps the server's daily and monthly tasks and the categories in cooldown. For now it asks
// for the activities feed when start-up needs it and marks the first handled answer.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "platform/DateTime.h"
#include "quiz/CategoryInfo.h"

namespace com::ondrel::Velmora::Offerwall {

class ActivitiesController : public engine::Component {
 public:
  static ActivitiesController* Instance;

  // False at launch; true at the end of the first handled activities answer. Never reset.
  static bool LoadedInitialActivities;

  // (the categories' daily progress, the server's cooldown reset time) once an activities answer
  // has been applied.
  static engine::Event<const std::vector<QuizCategory::CategoryInfo>&, platform::DateTime>
      OnCategoryCooldownStatesUpdated;

  // Sends the activities request (GET "activities", request type 123).
  void LoadActivities();
  // The end of handling an activities answer; the task lists come with the activities feature.
  void HandleOnActivitiesResponse();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace com::ondrel::Velmora::Offerwall
