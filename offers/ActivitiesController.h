// Keeps the server's daily and monthly tasks and the categories' daily progress: asks for the
// activities feed, filters the task lists for this device and player, stores them and announces
// every handled answer through three events. Between answers it counts finished quizzes against
// the quiz tasks, reminds the player of open daily tasks, and reloads the feed after a task
// video and after a day change spent in the background.
#pragma once

#include <string>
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
  static constexpr const char* LastDailyTaskReminderKey = "LastDailyTaskReminderDateTimeUtc";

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
  // When the open-daily-tasks reminder was last shown; stored at once under
  // "LastDailyTaskReminderDateTimeUtc".
  static platform::DateTime LastDailyTaskReminderDateTimeUtc();
  static void SetLastDailyTaskReminderDateTimeUtc(platform::DateTime dateTimeUtc);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  // A finished quiz counts once on the daily and once on the monthly quiz task of its category.
  void HandleOnQuizFinished(const std::string& categoryId);
  // Once per launch, when start-up has finished: the reminder dialog of open daily tasks.
  void HandleOnAppStartFinished();
  // A task video: activities and finished offers again 2 s later.
  void HandleOnVideoAdFinished();

  engine::Subscriptions subscriptions_;
  std::vector<DailyTaskPtr> dailyTasks_;
  std::vector<DailyTaskPtr> monthlyTasks_;
  std::vector<QuizCategory::CategoryInfo> quizCategoriesInCooldown_;
};

}  // namespace com::ondrel::Velmora::Offerwall
