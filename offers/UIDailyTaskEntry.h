// One daily or monthly task tile: the task's picture, its reward while open, the progress line
// or the done mark. Tapping an open task announces it app-wide, so the task list, the season
// dialog and the quiz lists can act on it.
#pragma once

#include "engine/Event.h"
#include "offers/DailyTask.h"
#include "offers/UITaskEntry.h"

namespace com::ondrel::Velmora::Offerwall {

class UIDailyTaskEntry : public UITaskEntry {
 public:
  static engine::Event<const DailyTask&> OnDailyTaskSelected;

  // The task this tile shows; none until first filled.
  DailyTaskPtr dailyTask;

  // Binds the tile to the task and renders it.
  void Init(DailyTaskPtr updatedDailyTask);
  // The tile's tap: raises OnDailyTaskSelected for an open task; a done tile or one without a
  // task does nothing.
  void ActionDailyTaskEntrySelected();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Render();
  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora::Offerwall
