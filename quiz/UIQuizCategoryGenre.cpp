#include "quiz/UIQuizCategoryGenre.h"

#include <algorithm>

namespace com::ondrel::Velmora::QuizCategory {

void UIQuizCategoryGenre::Init(const std::string& genreName,
                               const std::vector<QuizCategoryDataPtr>& quizCategories) {
  std::vector<QuizCategoryDataPtr> records;
  for (const auto& category : quizCategories) {
    if (category) records.push_back(category);
  }
  if (sortBoughtCategoriesToFront) {
    // Unlocked, then Cooldown, then Locked; the genre's order among equals.
    std::stable_sort(records.begin(), records.end(), [](const auto& a, const auto& b) {
      return static_cast<int>(a->CurrentState) > static_cast<int>(b->CurrentState);
    });
  }
  if (static_cast<int>(records.size()) > tileCount)
    records.resize(static_cast<size_t>(std::max(0, tileCount)));
  shownCategories_ = std::move(records);
  if (titleText) titleText->text = genreName;
}

}  // namespace com::ondrel::Velmora::QuizCategory
