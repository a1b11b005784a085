// One genre row of the genre screen: the genre's title and the categories it shows, owned
// ones first when the row is set up so. The category tiles bind to the shown records.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Text.h"
#include "quiz/QuizCategoryData.h"

namespace com::ondrel::Velmora::QuizCategory {

class UIQuizCategoryGenre : public engine::Component {
 public:
  engine::Text* titleText = nullptr;
  bool sortBoughtCategoriesToFront = false;
  // How many categories the row has tiles for.
  int tileCount = 8;

  // Shows the genre's title and up to tileCount of its categories (missing records skipped).
  void Init(const std::string& genreName, const std::vector<QuizCategoryDataPtr>& quizCategories);

  const std::vector<QuizCategoryDataPtr>& ShownCategories() const { return shownCategories_; }

 private:
  std::vector<QuizCategoryDataPtr> shownCategories_;
};

}  // namespace com::ondrel::Velmora::QuizCategory
