// The suggestions list: the categories still locked, rebuilt on every category change, so a
// bought category leaves it. A purchase dialog's main button buys the picked category.
#pragma once

#include "quiz/QuizCategoryManager.h"
#include "ui/FeedbackScreenData.h"

namespace com::ondrel::Velmora::QuizCategory {

class QuizCategorySuggestionManager : public QuizCategoryManager {
 public:
  // The locked category the player picked last.
  QuizCategoryDataPtr currentQuizCategoryData;

  void Init() override;
  void HandleOnQuizCategoryItemSelect(const QuizCategoryDataPtr& category);
  void HandleOnFeedbackScreenCallToAction(const UI::FeedbackScreenDataPtr& screenData);

 protected:
  void EnableStep() override;
  void DisableStep() override;

 private:
  engine::Subscriptions ownSubscriptions_;
};

}  // namespace com::ondrel::Velmora::QuizCategory
