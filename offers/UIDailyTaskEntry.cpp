/*
 * Render derives the whole tile from the bound DailyTask and runs from Init and whenever that same
 * record is reported as updated. IsDone splits the tile in two: an open task shows reward and
 * progress text, a finished one the done text and icon. A tap leaves through a static event, so
 * listeners need no reference to the tiles and hear daily and monthly ones alike.
 */
#include "offers/UIDailyTaskEntry.h"

#include <string>
#include <utility>

#include "core/Helpers.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Statics.h"
#include "engine/Text.h"
#include "quiz/QuizCategoryController.h"
#include "ui/SpriteAtlasController.h"

namespace com::ondrel::Velmora::Offerwall {

engine::Event<const DailyTask&> UIDailyTaskEntry::OnDailyTaskSelected;

namespace {

// The variable exists for its initializer, which hands engine::Statics the callback that clears
// the static event's subscribers.
[[maybe_unused]] const bool registered =
    engine::Statics::Register([] { UIDailyTaskEntry::OnDailyTaskSelected.Clear(); });

void Show(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

// Switches the object that carries the widget, not just the widget. For a GameObject pointer the
// plain overload above is the better match, so both kinds can be passed to Show, null included.
template <typename Widget>
void Show(Widget* widget, bool shown) {
  if (widget) widget->GetGameObject().SetActive(shown);
}

// Continues behind each inserted text, so a replacement that holds its own marker cannot make the
// loop run forever.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// Returns null for a task of type None. The switch has no default label, which lets compilers warn
// when a new DailyTaskType lacks a case.
engine::SpritePtr TaskPicture(const DailyTask& task) {
  using Notification::RewardSource;
  switch (task.Type) {
    case DailyTaskType::Invite:
      return SpriteAtlasController::GetRewardSourceSprite(RewardSource::DailyTaskInvite);
    case DailyTaskType::Video:
      return SpriteAtlasController::GetRewardSourceSprite(RewardSource::DailyTaskVideo);
    case DailyTaskType::Quiz:
      return SpriteAtlasController::GetQuizCategorySprite(task.Category);
    case DailyTaskType::DailyReward:
      return SpriteAtlasController::GetAtlasSprite("TaskDailyReward_Image");
    case DailyTaskType::None:
      break;
  }
  return nullptr;
}

}  // namespace

void UIDailyTaskEntry::OnEnable() {
  // Only this tile's own record re-renders it: two quiz tasks of different categories share
  // their type and list, and each keeps its own tile.
  subscriptions_ += DailyTask::OnDailyTaskUpdated.Subscribe([this](DailyTask& updated) {
    if (dailyTask && dailyTask.get() == &updated) Render();
  });
  if (button)
    subscriptions_ += button->onClick.Subscribe([this] { ActionDailyTaskEntrySelected(); });
}

void UIDailyTaskEntry::OnDisable() { subscriptions_.Clear(); }

void UIDailyTaskEntry::Init(DailyTaskPtr updatedDailyTask) {
  dailyTask = std::move(updatedDailyTask);
  Render();
}

void UIDailyTaskEntry::ActionDailyTaskEntrySelected() {
  if (dailyTask && !dailyTask->IsDone) OnDailyTaskSelected.Raise(*dailyTask);
}

void UIDailyTaskEntry::Render() {
  if (!dailyTask) return;
  const DailyTask& task = *dailyTask;
  if (taskImage) taskImage->sprite = TaskPicture(task);

  const bool isQuiz = task.Type == DailyTaskType::Quiz;
  Show(taskImageText, isQuiz);
  if (isQuiz && taskImageText) {
    // Without a catalogue, or with a category id it does not know, the tile falls back to the
    // plain word "Quiz".
    const auto* catalogue = QuizCategory::QuizCategoryController::Instance;
    const auto category = catalogue ? catalogue->GetQuizCategoryById(task.Category) : nullptr;
    taskImageText->text = category ? category->Name : "Quiz";
  }

  const bool open = !task.IsDone;
  Show(rankGo, open);
  // A reward of type None has nothing to show, so the price area stays hidden even while the task
  // is open.
  Show(priceGo, open && task.Reward.GetRewardType() != RewardType::None);
  // These two inherited parts have no use on a daily task and are switched off at each render.
  Show(purchasedGo, false);
  Show(rankLevelGo, false);
  Show(statusGo, true);
  Show(statusImage, task.IsDone);

  if (open) {
    if (engine::Image* icon = PriceImage())
      icon->sprite = SpriteAtlasController::GetRewardSprite(task.Reward.GetRewardType());
    if (priceText) priceText->text = "+" + std::to_string(task.Reward.GetRewardValue());
    Show(rankTitleText, false);
    Show(rankStarImage, false);
    if (statusText) {
      // The text key is built from the type's name, so each type needs its own ".Desc" entry. With
      // TotalCount 3 and one step completed, "[value] of [target]" becomes "1 of 3".
      std::string description = Scripts::Helpers::GetLocalizedString(
          "Tasks.DailyTasks." + DailyTaskTypeName(task.Type) + ".Desc");
      ReplaceAll(description, "[target]", std::to_string(task.TotalCount));
      ReplaceAll(description, "[value]", std::to_string(task.CompletedCount()));
      statusText->text = description;
    }
  } else {
    if (statusText) statusText->text = Scripts::Helpers::GetLocalizedString("Tasks.DailyTasks.Done");
    if (statusImage) statusImage->sprite = SpriteAtlasController::GetAtlasSprite("Image_TaskDone_Icon");
  }
}

}  // namespace com::ondrel::Velmora::Offerwall
