// One daily or monthly task the backend assigned: what completes it, its target and progress,
// and what it pays. Writing the progress applies the completion rule and announces the change.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "economy/Reward.h"
#include "engine/Event.h"
#include "platform/Json.h"

namespace com::ondrel::Velmora::Offerwall {

enum class DailyTaskType : int { None = 0, Invite = 1, Video = 2, Quiz = 3, DailyReward = 4 };

// "Quiz" for Quiz; the number in decimal for a value without a name.
std::string DailyTaskTypeName(DailyTaskType type);

class DailyTask;
using DailyTaskPtr = std::shared_ptr<DailyTask>;

class DailyTask {
 public:
  // Raised by every progress write on a task that was not done before it.
  static engine::Event<DailyTask&> OnDailyTaskUpdated;

  DailyTaskType Type = DailyTaskType::None;
  int TotalCount = 0;
  bool IsDone = false;
  ::com::ondrel::Velmora::Reward Reward;
  // The quiz category of a Quiz task; empty otherwise.
  std::string Category;
  // -1 when the entry carries none.
  int Season = -1;
  bool IsMonthlyTask = false;

  int CompletedCount() const { return completedCount_; }
  // Clamps to 0..TotalCount; unless the task was done already, marks it done at its target and
  // raises OnDailyTaskUpdated.
  void SetCompletedCount(int value);
  // Sets the progress to the target, which completes the task.
  void Finish() { SetCompletedCount(TotalCount); }

  // Builds one task from an entry of "daily_tasks" or "monthly_tasks"; never fails.
  static DailyTaskPtr Parse(const platform::JsonValue& entry);

 private:
  int completedCount_ = 0;
};

}  // namespace com::ondrel::Velmora::Offerwall
