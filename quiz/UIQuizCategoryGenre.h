// One genre row of the genre screen: the genre's title and its categories on the row's tiles,
// owned ones first when the row is set up so.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Text.h"
#include "quiz/QuizCategoryData.h"

namespace com::ondrel::Velmora::QuizCategory {

class UIQuizCategoryItem;

class UIQuizCategoryGenre : public engine::Component {
 public:
  engine::Text* titleText = nullptr;
  // The row's tiles; categories beyond them are not shown.
  std::vector<UIQuizCategoryItem*> quizCategoryItems;
  bool sortBoughtCategoriesToFront = false;

  // Shows the genre's title and its categories (missing records skipped) on the tiles.
  void Init(const std::string& genreName, const std::vector<QuizCategoryDataPtr>& quizCategories);

  // The records bound to the tiles by the last Init, in tile order.
  const std::vector<QuizCategoryDataPtr>& ShownCategories() const { return shownCategories_; }

 private:
  std::vector<QuizCategoryDataPtr> shownCategories_;
};

}  // namespace com::ondrel::Velmora::QuizCategory
