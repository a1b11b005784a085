#include "offers/ActivitiesController.h"

#include "core/Balancing.h"
#include "core/Helpers.h"
#include "core/TimeController.h"
#include "engine/Statics.h"
#include "platform/PlayerPrefs.h"
#include "quiz/QuizCategoryController.h"
#include "quiz/UserExperienceData.h"
#include "server/ActivitiesServerCommunicationController.h"
#include "server/BaseResponseDataStruct.h"

namespace com::ondrel::Velmora::Offerwall {

namespace {

const bool registered = engine::Statics::Register([] {
  ActivitiesController::Instance = nullptr;
  ActivitiesController::LoadedInitialActivities = false;
  ActivitiesController::OnDailyTasksUpdated.Clear();
  ActivitiesController::OnMonthlyTasksUpdated.Clear();
  ActivitiesController::OnCategoryCooldownStatesUpdated.Clear();
});

bool IsPaymentEnabled() {
  // Built in: payments off on iOS, on elsewhere.
  return Balancing::Instance ? Balancing::Instance->IsPaymentEnabled()
                             : !Scripts::Helpers::IsIosDevice();
}

bool IsFirstTimeUser() { return Tutorial::UserExperienceData::GetShared().IsFirstTimeUser(); }

bool HiddenWithoutPayments(const DailyTask& task) {
  return !IsPaymentEnabled() &&
         (task.Type == DailyTaskType::Invite || task.Type == DailyTaskType::Video);
}

// A first-time user is not sent to a category he cannot play yet; a task for a category the
// catalogue does not know stays.
bool HiddenForFirstTimeUser(const DailyTask& task) {
  if (task.Type != DailyTaskType::Quiz || !IsFirstTimeUser()) return false;
  auto* catalogue = QuizCategory::QuizCategoryController::Instance;
  if (!catalogue) return false;
  const auto category = catalogue->GetQuizCategoryById(task.Category);
  return category && category->CurrentState == QuizCategory::QuizCategoryData::State::Locked;
}

DailyTaskPtr FirstQuizTaskOf(const std::vector<DailyTaskPtr>& tasks, std::string_view category) {
  for (const auto& task : tasks)
    if (task && task->Type == DailyTaskType::Quiz && task->Category == category) return task;
  return nullptr;
}

bool AnyOpen(const std::vector<DailyTaskPtr>& tasks) {
  for (const auto& task : tasks)
    if (task && !task->IsDone) return true;
  return false;
}

}  // namespace

ActivitiesController* ActivitiesController::Instance = nullptr;
bool ActivitiesController::LoadedInitialActivities = false;
engine::Event<> ActivitiesController::OnDailyTasksUpdated;
engine::Event<bool> ActivitiesController::OnMonthlyTasksUpdated;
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

void ActivitiesController::HandleOnActivitiesResponse(
    const Scripts::Server::BaseResponseDataStruct& responseData) {
  const auto& activities = responseData.ActivitiesResponseData;
  SetLastActivitiesUpdateDateTimeUtc(TimeController::CurrentServerUTCTime());

  if (activities.DailyTasks) {
    std::vector<DailyTaskPtr> daily;
    for (const auto& task : *activities.DailyTasks) {
      if (!task || HiddenWithoutPayments(*task) || HiddenForFirstTimeUser(*task)) continue;
      daily.push_back(task);
    }
    dailyTasks_ = std::move(daily);
  }
  OnDailyTasksUpdated.Raise();

  if (activities.MonthlyTasks) {
    std::vector<DailyTaskPtr> monthly;
    for (const auto& task : *activities.MonthlyTasks) {
      if (!task || HiddenWithoutPayments(*task)) continue;
      monthly.push_back(task);
    }
    monthlyTasks_ = std::move(monthly);
  }
  OnMonthlyTasksUpdated.Raise(activities.IsParticipatingInMonthlyChallenge);

  quizCategoriesInCooldown_ = activities.CategoriesInCooldown.value_or(
      std::vector<QuizCategory::CategoryInfo>{});
  OnCategoryCooldownStatesUpdated.Raise(quizCategoriesInCooldown_, activities.CooldownReset);

  LoadedInitialActivities = true;
}

DailyTaskPtr ActivitiesController::GetDailyTaskOfType(DailyTaskType dailyTaskType) const {
  for (const auto& task : dailyTasks_)
    if (task && task->Type == dailyTaskType) return task;
  return nullptr;
}

DailyTaskPtr ActivitiesController::GetDailyQuizTaskOfCategory(std::string_view category) const {
  return FirstQuizTaskOf(dailyTasks_, category);
}

DailyTaskPtr ActivitiesController::GeMonthlyQuizTaskOfCategory(std::string_view category) const {
  return FirstQuizTaskOf(monthlyTasks_, category);
}

bool ActivitiesController::IsAnyDailyTaskOpen() const { return AnyOpen(dailyTasks_); }
bool ActivitiesController::IsAnyMonthlyTaskOpen() const { return AnyOpen(monthlyTasks_); }

platform::DateTime ActivitiesController::LastActivitiesUpdateDateTimeUtc() {
  const int64_t seconds = platform::PlayerPrefs::GetInt64(LastActivitiesUpdateKey, 0);
  if (seconds <= 0) return TimeController::NullDateTime;
  return Scripts::Helpers::TimeFromUnixTimestamp(seconds);
}

void ActivitiesController::SetLastActivitiesUpdateDateTimeUtc(platform::DateTime dateTimeUtc) {
  platform::PlayerPrefs::SetInt64(LastActivitiesUpdateKey,
                                  Scripts::Helpers::UnixTimestampFromDateTime(dateTimeUtc));
}

}  // namespace com::ondrel::Velmora::Offerwall
