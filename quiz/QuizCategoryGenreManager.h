// The genre screen's list: one row per genre that has listed categories, the genres of recently
// played priced categories first, and the category dialogs' main button turned into a quiz
// start or a purchase of the category the player picked.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "quiz/QuizCategoryData.h"
#include "quiz/QuizCategoryGenreData.h"
#include "ui/FeedbackScreenData.h"

namespace com::ondrel::Velmora::QuizCategory {

class UIQuizCategoryGenre;

class QuizCategoryGenreManager : public engine::Component {
 public:
  // The row views in display order; genres beyond them are not shown.
  std::vector<UIQuizCategoryGenre*> quizCategoryGenres;
  // Genre string ids the screen never shows.
  std::vector<std::string> superCategoriesToFilter;
  // The category the player picked last; kept across enables.
  QuizCategoryDataPtr currentQuizCategoryData;

  // Fills the rows.
  void Init();
  // The same genres, those of recently played priced categories moved to the front.
  std::vector<QuizCategoryGenreDataPtr> SortGenresByLastPlayedGenres(
      std::vector<QuizCategoryGenreDataPtr> genres) const;

  // A tile or the special quizzes picked a category.
  void HandleOnQuizCategoryItemSelect(const QuizCategoryDataPtr& category);
  void HandleOnSpecialQuizCategorySelected(const QuizCategoryDataPtr& category);
  // The main button of any dialog: a quiz start or a purchase for the picked category.
  void HandleOnFeedbackScreenCallToAction(const UI::FeedbackScreenDataPtr& screenData);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora::QuizCategory
