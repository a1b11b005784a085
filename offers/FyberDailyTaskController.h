// Owner of the partner-offer daily task: the one task of the day, kept with the save game under
// "FyberDailyTask" so a started task survives restarts.
#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Event.h"
#include "offers/FyberDailyTask.h"

namespace com::ondrel::Velmora::Scripts {

class FyberDailyTaskController : public engine::Component {
 public:
  static FyberDailyTaskController* Instance;

  static constexpr const char* SaveKey = "FyberDailyTask";

  static engine::Event<const FyberDailyTask&> OnFyberDailyTaskStateChanged;

  // The current task as held; none until one is drawn or loaded.
  std::shared_ptr<FyberDailyTask> CurrentFyberDailyTask() const { return fyberDailyTask_; }
  void SetFyberDailyTask(std::shared_ptr<FyberDailyTask> task) {
    fyberDailyTask_ = std::move(task);
  }

  // The task in its field-name JSON form (empty text without a task); no flush.
  void SaveValues();
  // Replaces the task by the stored one when the key holds a non-empty text.
  void LoadValues();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<FyberDailyTask> fyberDailyTask_;
};

}  // namespace com::ondrel::Velmora::Scripts
