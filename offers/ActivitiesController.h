// Keeps the server's daily and monthly tasks and the categories' daily progress: asks for the
// activities feed, filters the task lists for this device and player, stores them and announces
// every handled answer through three events.
#pragma once

#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "offers/DailyTask.h"
#include "platform/DateTime.h"
#include "quiz/CategoryInfo.h"

namespace com::ondrel::Velmora::Scripts::Server {
struct BaseResponseDataStruct;
}

namespace com::ondrel::Velmora::Offerwall {

class ActivitiesController : public engine::Component {
 public:
  static ActivitiesController* Instance;

  static constexpr const char* LastActivitiesUpdateKey = "LastActivitiesUpdateDateTimeUtc";

  // False at launch; true at the end of the first handled activities answer. Never reset.
  static bool LoadedInitialActivities;

  // Raised in this order by every handled answer.
  static engine::Event<> OnDailyTasksUpdated;
  static engine::Event<bool> OnMonthlyTasksUpdated;
  // (the categories' daily progress, the server's cooldown reset time).
  static engine::Event<const std::vector<QuizCategory::CategoryInfo>&, platform::DateTime>
      OnCategoryCooldownStatesUpdated;

  // Sends the activities request (GET "activities", request type 123).
  void LoadActivities();
  // Takes a successful activities answer: stores the task lists (filtered) and the categories'
  // progress, raises the three events, then sets LoadedInitialActivities.
  void HandleOnActivitiesResponse(const Scripts::Server::BaseResponseDataStruct& responseData);

  // The live lists; empty before the first answer.
  const std::vector<DailyTaskPtr>& GetDailyTasksList() const { return dailyTasks_; }
  const std::vector<DailyTaskPtr>& GetMonthlyTasksList() const { return monthlyTasks_; }
  const std::vector<QuizCategory::CategoryInfo>& GetQuizCategoriesInCooldown() const {
    return quizCategoriesInCooldown_;
  }
  // The first daily task of the type; none when there is none.
  DailyTaskPtr GetDailyTaskOfType(DailyTaskType dailyTaskType) const;
  // The first Quiz task whose category is exactly the id; none when there is none.
  DailyTaskPtr GetDailyQuizTaskOfCategory(std::string_view category) const;
  DailyTaskPtr GeMonthlyQuizTaskOfCategory(std::string_view category) const;
  bool IsAnyDailyTaskOpen() const;
  bool IsAnyMonthlyTaskOpen() const;

  // When the last answer was handled, on the app clock; stored at once under
  // "LastActivitiesUpdateDateTimeUtc" (Unix seconds). Unset before the first.
  static platform::DateTime LastActivitiesUpdateDateTimeUtc();
  static void SetLastActivitiesUpdateDateTimeUtc(platform::DateTime dateTimeUtc);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<DailyTaskPtr> dailyTasks_;
  std::vector<DailyTaskPtr> monthlyTasks_;
  std::vector<QuizCategory::CategoryInfo> quizCategoriesInCooldown_;
};

}  // namespace com::ondrel::Velmora::Offerwall
