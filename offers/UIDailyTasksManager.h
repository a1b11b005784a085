// The daily task list on the home screen: one tile per task of today's list, the partner daily
// task's tile when there is one, and what a tap on an open task starts (the friends tab, a task
// video, the category's quiz prompt, the daily reward).
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "quiz/QuizCategoryData.h"

namespace com::ondrel::Velmora::Offerwall {

class DailyTask;
class UIDailyTaskEntry;
class UIDailyTaskFyberEntry;

class UIDailyTasksManager : public engine::Component {
 public:
  // The list's tiles; as many tasks show as there are tiles.
  std::vector<UIDailyTaskEntry*> dailyTaskEntries;
  // The partner daily task's tile; optional.
  UIDailyTaskFyberEntry* dailyTaskFyberEntry = nullptr;
  // The category the next start-quiz call-to-action loads.
  QuizCategory::QuizCategoryDataPtr quizCategoryData;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void FillList();
  void UpdateFyberEntry();
  void HandleOnDailyTaskSelected(const DailyTask& task);

  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora::Offerwall
