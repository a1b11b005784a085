// The last-played row: the recently played categories, most recent first. It is built when
// enabled and each time quiz time opens, and not rebuilt while shown (its tiles follow their categories); a start or purchase
// success dialog's main button starts a quiz of the category picked last, also through a task.
#pragma once

#include "offers/DailyTask.h"
#include "quiz/QuizCategoryManager.h"
#include "ui/FeedbackScreenData.h"

namespace com::ondrel::Velmora::QuizCategory {

class QuizCategoryLastPlayedManager : public QuizCategoryManager {
 public:
  // The category the player picked last.
  QuizCategoryDataPtr currentQuizCategoryData;

  void Init() override;
  void HandleOnQuizCategoryItemSelect(const QuizCategoryDataPtr& category);
  void HandleOnDailyTaskSelected(const Offerwall::DailyTask& task);
  void HandleOnFeedbackScreenCallToAction(const UI::FeedbackScreenDataPtr& screenData);

 protected:
  // Replace the base's steps: no rebuild on category changes.
  void EnableStep() override;
  void DisableStep() override;
};

}  // namespace com::ondrel::Velmora::QuizCategory
