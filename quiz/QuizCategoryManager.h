// Base of the category lists (suggestions, last played): binds the records to the list's tiles
// in order, hides the spare tiles, and rebuilds on every enable and every category change.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "quiz/QuizCategoryData.h"

namespace com::ondrel::Velmora::QuizCategory {

class UIQuizCategoryItem;

class QuizCategoryManager : public engine::Component {
 public:
  // Tells a tile which list it is in.
  enum class QuizCategoryItemType : int { Suggestion = 0, LastPlayed = 1, Genre = 2 };

  // The tile views in display order; records beyond them are not shown.
  std::vector<UIQuizCategoryItem*> quizCategoryItems;
  // The records to show.
  std::vector<QuizCategoryDataPtr> quizCategories;
  QuizCategoryItemType quizCategoryItemType = QuizCategoryItemType::Suggestion;

  // Binds the records to the tiles.
  virtual void Init();
  void HandleOnQuizCategoryDataChanged(QuizCategoryData& category);

  // The category a dialog's main button acts on for a category list: the remembered one, else
  // the round's current one (which is then remembered); without either a warning is logged.
  static QuizCategoryDataPtr CallToActionCategory(QuizCategoryDataPtr& remembered);
  // Starts a category round of the category.
  static void StartCategoryQuiz(const QuizCategoryDataPtr& category);
  // Asks the backend to buy the category.
  static void BuyCategory(const QuizCategoryDataPtr& category);

 protected:
  void OnEnable() override { EnableStep(); }
  void OnDisable() override { DisableStep(); }
  // Init, then follow every category change.
  virtual void EnableStep();
  virtual void DisableStep();

  engine::Subscriptions subscriptions_;

 private:
  bool binding_ = false;
  bool rebindPending_ = false;
};

}  // namespace com::ondrel::Velmora::QuizCategory
