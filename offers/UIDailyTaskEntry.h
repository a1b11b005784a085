// One daily task in the task list; tapping it announces the task app-wide, so the quiz and the
// category lists can take a quiz task's category.
#pragma once

#include "engine/Event.h"
#include "offers/DailyTask.h"
#include "offers/UITaskEntry.h"

namespace com::ondrel::Velmora::Offerwall {

class UIDailyTaskEntry : public UITaskEntry {
 public:
  static engine::Event<const DailyTask&> OnDailyTaskSelected;

  // The task this entry shows.
  DailyTaskPtr dailyTask;

  // The entry's tap: raises OnDailyTaskSelected for the shown task (nothing without one).
  void ActionOnDailyTaskEntry();
};

}  // namespace com::ondrel::Velmora::Offerwall
