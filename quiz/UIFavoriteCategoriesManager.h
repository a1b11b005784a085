// The favourite categories panel: the categories the player has played most, most played
// first, one row each; a row's play button starts the category's quiz through the usual prompt.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "quiz/QuizCategoryData.h"
#include "ui/FeedbackScreenData.h"

namespace com::ondrel::Velmora::QuizCategory {

class UIFavoriteCategoryEntry;

class UIFavoriteCategoriesManager : public engine::Component {
 public:
  // The rows, in display order.
  std::vector<UIFavoriteCategoryEntry*> uiFavoriteCategoryEntries;
  // The category of the row pressed last.
  QuizCategoryDataPtr quizCategoryData;

  void Init();
  // Hides every row.
  void ClearLastPlayedList();
  void HandleOnQuizCategoryItemSelected(const QuizCategoryDataPtr& category);
  void HandleOnFeedbackScreenCallToAction(const UI::FeedbackScreenDataPtr& screenData);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora::QuizCategory
