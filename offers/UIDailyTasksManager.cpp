/*
 * Fills the tiles from ActivitiesController and turns a tapped task into the matching action.
 * OnEnable subscribes and then refreshes everything, which picks up changes made while the list
 * was disabled. A quiz starts in two steps: a tapped task or category item stores
 * quizCategoryData, and the later StartQuiz confirmation loads it. The partner tile is just
 * switched on or off here; it fetches and draws its task itself.
 */
#include "offers/UIDailyTasksManager.h"

#include "economy/DailyRewardController.h"
#include "economy/EnergyController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "offers/ActivitiesController.h"
#include "offers/DailyTask.h"
#include "offers/FyberDailyTaskController.h"
#include "offers/UIDailyTaskEntry.h"
#include "offers/UIDailyTaskFyberEntry.h"
#include "quiz/QuizCategoryController.h"
#include "quiz/QuizController.h"
#include "quiz/UIQuizCategoryItem.h"
#include "ui/UIController.h"
#include "ui/UIFeedbackController.h"
#include "ui/UIFeedbackScreen.h"

namespace com::ondrel::Velmora::Offerwall {

void UIDailyTasksManager::OnEnable() {
  subscriptions_ += ActivitiesController::OnDailyTasksUpdated.Subscribe([this] { FillList(); });
  subscriptions_ += UIDailyTaskEntry::OnDailyTaskSelected.Subscribe(
      [this](const DailyTask& task) { HandleOnDailyTaskSelected(task); });
  subscriptions_ += UI::UIFeedbackScreen::OnFeedbackScreenCallToAction.Subscribe(
      [this](const UI::FeedbackScreenDataPtr& data) {
        // The event serves all dialogs, so confirmations other than StartQuiz are dropped.
        if (!data || data->Type != UI::FeedbackScreenType::StartQuiz) return;
        if (auto* quiz = Quiz::QuizController::Instance)
          quiz->LoadQuiz(Quiz::QuizController::QuizType::Category, quizCategoryData);
      });
  // The latest choice wins: after a quiz task of category A and then an item of category B, the
  // confirmation loads B.
  subscriptions_ += QuizCategory::UIQuizCategoryItem::OnQuizCategoryItemSelect.Subscribe(
      [this](const QuizCategory::QuizCategoryDataPtr& category) { quizCategoryData = category; });
  subscriptions_ += Scripts::FyberDailyTaskController::OnFyberDailyTaskStateChanged.Subscribe(
      [this](const Scripts::FyberDailyTaskPtr&) { UpdateFyberEntry(); });
  FillList();
  UpdateFyberEntry();
}

void UIDailyTasksManager::OnDisable() { subscriptions_.Clear(); }

void UIDailyTasksManager::FillList() {
  // Used while there is no ActivitiesController: its size of 0 makes the loop hide each tile.
  static const std::vector<DailyTaskPtr> kNone;
  const auto* activities = ActivitiesController::Instance;
  const std::vector<DailyTaskPtr>& tasks = activities ? activities->GetDailyTasksList() : kNone;
  for (size_t i = 0; i < dailyTaskEntries.size(); ++i) {
    UIDailyTaskEntry* entry = dailyTaskEntries[i];
    if (!entry) continue;
    // With five tiles and three tasks, tiles 0 to 2 are filled and tiles 3 and 4 are hidden. A
    // null slot still uses up its index, so the task at that position is not shown.
    const bool shown = i < tasks.size();
    entry->GetGameObject().SetActive(shown);
    if (shown) entry->Init(tasks[i]);
  }
}

void UIDailyTasksManager::UpdateFyberEntry() {
  if (!dailyTaskFyberEntry) {
    engine::Log::Warning(
        "Unable to manage UIDailyTaskFyberEntry on/off state, var not assigned in inspector!");
    return;
  }
  auto* controller = Scripts::FyberDailyTaskController::Instance;
  const auto task = controller ? controller->GetFyberDailyTask() : nullptr;
  const bool shown =
      task && task->State != Scripts::FyberDailyTask::FyberDailyTaskState::Unavailable;
  // A tile that is already active is left alone, as it hears the state event itself and redraws.
  // Switching on an inactive one runs its OnEnable, which fetches the current task.
  engine::GameObject& tile = dailyTaskFyberEntry->GetGameObject();
  if (!shown)
    tile.SetActive(false);
  else if (!tile.ActiveSelf())
    tile.SetActive(true);
}

// Receives taps from the season dialog's monthly tiles as well, since they raise the same static
// event as the tiles of this list.
void UIDailyTasksManager::HandleOnDailyTaskSelected(const DailyTask& task) {
  switch (task.Type) {
    case DailyTaskType::Invite:
      UI::UIController::OpenScreen(UI::UIController::GameScreen::Profile,
                                   UI::UIController::GameScreenTab::Profile_Friends);
      break;
    case DailyTaskType::Video: {
      const auto* feedback = UI::UIFeedbackController::Instance;
      // The task does not say which list it was tapped in, so the open dialog decides: with the
      // season dialog up the video is requested as VideoMonthly, otherwise as EnergyDailyTask.
      const bool fromSeason =
          feedback &&
          feedback->CurrentFeedbackScreenType() == UI::FeedbackScreenType::SeasonChallengeProgress;
      if (auto* energy = Scripts::EnergyController::Instance)
        energy->StartDailyTaskRewardedVideo(fromSeason ? VideoAdSource::VideoMonthly
                                                       : VideoAdSource::EnergyDailyTask);
      break;
    }
    case DailyTaskType::Quiz:
      // The category is stored before the prompt opens, because the StartQuiz handler in OnEnable
      // loads whatever is stored when the player confirms.
      if (const auto* catalogue = QuizCategory::QuizCategoryController::Instance)
        quizCategoryData = catalogue->GetQuizCategoryById(task.Category);
      if (auto* feedback = UI::UIFeedbackController::Instance)
        feedback->OpenQuizCategoryItemSelectedFeedback(task.Category);
      break;
    case DailyTaskType::DailyReward:
      if (auto* reward = Scripts::DailyRewardController::Instance) reward->RequestDailyReward();
      break;
    case DailyTaskType::None:
      break;
  }
}

}  // namespace com::ondrel::Velmora::Offerwall
