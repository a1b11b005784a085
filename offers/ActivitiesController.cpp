/*
 * Holds the daily and monthly tasks and the categories in cooldown, as the server last sent them.
 * LoadActivities sends the request; HandleOnActivitiesResponse filters the answer, stores it and
 * raises the static events. Between answers, a finished quiz advances the matching tasks locally.
 * New requests follow a return to the app after a day change and a finished task video. Once the
 * app start is done, a reminder about open daily tasks may be shown, at most once per interval.
 * The times of the last update and last reminder are kept in PlayerPrefs, so they outlast a
 * restart.
 */
#include "offers/ActivitiesController.h"

#include "core/AppStartController.h"
#include "core/Balancing.h"
#include "core/Helpers.h"
#include "core/InternetCheck.h"
#include "core/TimeController.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "offers/FyberController.h"
#include "offers/OfferwallController.h"
#include "platform/PlayerPrefs.h"
#include "quiz/QuizCategoryController.h"
#include "quiz/QuizController.h"
#include "quiz/QuizQuestion.h"
#include "quiz/TutorialController.h"
#include "quiz/UserExperienceData.h"
#include "ui/UIController.h"
#include "ui/UIFeedbackController.h"
#include "server/ActivitiesServerCommunicationController.h"
#include "server/BaseResponseDataStruct.h"

namespace com::ondrel::Velmora::Offerwall {

namespace {

// Statics outlive the scene, so a reset has to drop the event subscribers as well as the instance.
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

// Invite and video tasks are left out while payments are off.
bool HiddenWithoutPayments(const DailyTask& task) {
  return !IsPaymentEnabled() &&
         (task.Type == DailyTaskType::Invite || task.Type == DailyTaskType::Video);
}

// A first-time user is not sent to a category he cannot play yet; a task for a category the
// catalogue does not know stays.
bool HiddenForFirstTimeUser(const DailyTask& task) {
  if (task.Type != DailyTaskType::Quiz || !IsFirstTimeUser()) return false;
  auto* catalogue = QuizCategory::QuizCategoryController::Instance;
  // Without the catalogue the lock state cannot be looked up, so the task stays.
  if (!catalogue) return false;
  const auto category = catalogue->GetQuizCategoryById(task.Category);
  return category && category->CurrentState == QuizCategory::QuizCategoryData::State::Locked;
}

// Returns the first match, done or not. The pointer is shared with the list, so a count changed
// through it shows in the list too.
DailyTaskPtr FirstQuizTaskOf(const std::vector<DailyTaskPtr>& tasks, std::string_view category) {
  for (const auto& task : tasks)
    if (task && task->Type == DailyTaskType::Quiz && task->Category == category) return task;
  return nullptr;
}

// An empty list, or one holding only null entries, has nothing open.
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

// The handlers capture this, so OnDisable has to clear them; a disabled controller misses quiz and
// video events.
void ActivitiesController::OnEnable() {
  subscriptions_ += Quiz::QuizController::OnQuizStateChanged.Subscribe(
      [this](Quiz::QuizController::QuizState state, const Quiz::QuizQuestionPtr& question) {
        // Other quiz states are ignored, and the null check protects the read of CategoryId below.
        if (state == Quiz::QuizController::QuizState::Finish && question)
          HandleOnQuizFinished(question->CategoryId);
      });
  subscriptions_ += AppStartController::OnAppStartFinished.Subscribe(
      [this] { HandleOnAppStartFinished(); });
  subscriptions_ += Quiz::FyberController::OnVideoAdFinished.Subscribe(
      [this] { HandleOnVideoAdFinished(); });
}

void ActivitiesController::OnDisable() { subscriptions_.Clear(); }

// Acts on the return to the foreground, not on the pause itself. The connection check comes before
// the day check, so an offline return ends there even when the tasks are still current.
void ActivitiesController::OnApplicationPause(bool paused) {
  if (paused || !AppStartController::IsAppStartFinished()) return;
  // Offline, the check opens the connection-lost dialog and nothing is asked.
  if (!InternetCheck::IsConnected()) return;
  if (!Scripts::Helpers::IsAtLeastOneDayLater(LastActivitiesUpdateDateTimeUtc())) return;
  engine::Log::Debug(
      "Activities became outdated while the app was active in background during the day change, "
      "update them now!");
  LoadActivities();
}

// One quiz can advance a daily and a monthly task of the same category. Tasks already done keep
// their count.
void ActivitiesController::HandleOnQuizFinished(const std::string& categoryId) {
  // Local progress only: the next answer replaces these counts with the server's.
  if (auto daily = GetDailyQuizTaskOfCategory(categoryId); daily && !daily->IsDone)
    daily->SetCompletedCount(daily->CompletedCount() + 1);
  if (auto monthly = GeMonthlyQuizTaskOfCategory(categoryId); monthly && !monthly->IsDone)
    monthly->SetCompletedCount(monthly->CompletedCount() + 1);
}

// Each condition that fails ends the attempt without touching the stored reminder time, so a later
// app start can still show the reminder.
void ActivitiesController::HandleOnAppStartFinished() {
  if (Tutorial::TutorialController::IsInTutorial()) return;
  auto* feedback = UI::UIFeedbackController::Instance;
  if (!feedback || feedback->IsAnyFeedbackPanelOpen()) return;
  if (UI::UIController::CurrentGameScreen() != UI::UIController::GameScreen::HomeScreen) return;
  const platform::DateTime last = LastDailyTaskReminderDateTimeUtc();
  // With no reminder recorded yet, there is no interval to wait for.
  if (last != TimeController::NullDateTime) {
    // Without balancing data the wait is 10000 hours, about 416 days, so a second reminder is in
    // effect held back.
    const double every = Balancing::Instance
                             ? static_cast<double>(Balancing::Instance->DailyRewardInappReminderEveryNHours)
                             : 10000.0;
    // With an interval of 24, a reminder at 10:00 blocks one at 09:00 the next day, as only 23
    // hours have passed.
    if ((TimeController::CurrentServerUTCTime() - last).TotalHours() < every) return;
  }
  if (!IsAnyDailyTaskOpen()) return;
  // Stamped only once an open task is found, so a start with nothing to do does not use up the
  // interval.
  SetLastDailyTaskReminderDateTimeUtc(TimeController::CurrentServerUTCTime());
  feedback->OpenFeedbackScreen(UI::FeedbackScreenType::DailyTasksAvailable);
}

void ActivitiesController::HandleOnVideoAdFinished() {
  auto* fyber = Quiz::FyberController::Instance;
  if (!fyber) return;
  const VideoAdSource usage = fyber->LastVideoUsage();
  // Videos watched for other purposes do not change a task, so they cause no reload.
  if (usage != VideoAdSource::EnergyDailyTask && usage != VideoAdSource::VideoMonthly) return;
  engine::Log::Debug("VideoAd finished, updating Activities now!");
  // Each task video schedules its own reload.
  Invoke("ReloadAfterTaskVideo", 2.0, [this] {
    LoadActivities();
    if (auto* offers = OfferwallController::Instance) offers->CheckFinishedOffers();
  });
}

void ActivitiesController::OnDestroy() {
  // Awake of a newer controller may already have replaced Instance; the older one must not clear
  // it then.
  if (Instance == this) Instance = nullptr;
}

// Only sends the request and does nothing without the channel. The lists stay as they are until an
// answer is handled.
void ActivitiesController::LoadActivities() {
  if (auto* channel = Scripts::Server::ActivitiesServerCommunicationController::Instance)
    channel->SendRequestActivities();
}

// Filtering happens here and not in the getters, so a task hidden now appears only with a later
// answer, even if payments are switched on or its category is unlocked before that.
void ActivitiesController::HandleOnActivitiesResponse(
    const Scripts::Server::BaseResponseDataStruct& responseData) {
  const auto& activities = responseData.ActivitiesResponseData;
  // A clock still counting up from the unset date would stamp a date near year 1, which the
  // day-change reload would then take for a day long past.
  if (TimeController::IsClockSet())
    SetLastActivitiesUpdateDateTimeUtc(TimeController::CurrentServerUTCTime());

  // A missing list keeps the stored tasks, while a present but empty one clears them. The event is
  // raised either way.
  if (activities.DailyTasks) {
    std::vector<DailyTaskPtr> daily;
    for (const auto& task : *activities.DailyTasks) {
      if (!task || HiddenWithoutPayments(*task) || HiddenForFirstTimeUser(*task)) continue;
      daily.push_back(task);
    }
    // The new list is built aside and swapped in whole, before the event, so handlers read the
    // finished list.
    dailyTasks_ = std::move(daily);
  }
  OnDailyTasksUpdated.Raise();

  if (activities.MonthlyTasks) {
    std::vector<DailyTaskPtr> monthly;
    for (const auto& task : *activities.MonthlyTasks) {
      // Monthly tasks skip the first-time user filter, so tasks for locked categories stay in this
      // list.
      if (!task || HiddenWithoutPayments(*task)) continue;
      monthly.push_back(task);
    }
    monthlyTasks_ = std::move(monthly);
  }
  OnMonthlyTasksUpdated.Raise(activities.IsParticipatingInMonthlyChallenge);

  // Unlike the task lists, a missing cooldown list counts as empty and ends the cooldowns held
  // here.
  quizCategoriesInCooldown_ = activities.CategoriesInCooldown.value_or(
      std::vector<QuizCategory::CategoryInfo>{});
  OnCategoryCooldownStatesUpdated.Raise(quizCategoriesInCooldown_, activities.CooldownReset);

  // Set last, so handlers of the three events still see false during the first answer.
  LoadedInitialActivities = true;
}

// Takes the first task of the type in server order, done or not; nullptr when there is none.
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
  // A missing key reads as 0, so it and any negative value count as never updated.
  if (seconds <= 0) return TimeController::NullDateTime;
  return Scripts::Helpers::TimeFromUnixTimestamp(seconds);
}

void ActivitiesController::SetLastActivitiesUpdateDateTimeUtc(platform::DateTime dateTimeUtc) {
  // Stored as a Unix timestamp, the form the getter above converts back.
  platform::PlayerPrefs::SetInt64(LastActivitiesUpdateKey,
                                  Scripts::Helpers::UnixTimestampFromDateTime(dateTimeUtc));
}

platform::DateTime ActivitiesController::LastDailyTaskReminderDateTimeUtc() {
  const int64_t seconds = platform::PlayerPrefs::GetInt64(LastDailyTaskReminderKey, 0);
  // The same rule as for the update time; HandleOnAppStartFinished takes the null date as no
  // reminder so far.
  if (seconds <= 0) return TimeController::NullDateTime;
  return Scripts::Helpers::TimeFromUnixTimestamp(seconds);
}

void ActivitiesController::SetLastDailyTaskReminderDateTimeUtc(platform::DateTime dateTimeUtc) {
  platform::PlayerPrefs::SetInt64(LastDailyTaskReminderKey,
                                  Scripts::Helpers::UnixTimestampFromDateTime(dateTimeUtc));
}

}  // namespace com::ondrel::Velmora::Offerwall
