/*
 * Lays a genre's records out on a fixed row of tiles, filling from the front and switching off the
 * tiles left over. Sorting works on a copy, so the caller's list keeps its order.
 */
#include "quiz/UIQuizCategoryGenre.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "quiz/UIQuizCategoryItem.h"

namespace com::ondrel::Velmora::QuizCategory {

void UIQuizCategoryGenre::Init(const std::string& genreName,
                               const std::vector<QuizCategoryDataPtr>& quizCategories) {
  std::vector<QuizCategoryDataPtr> records = quizCategories;
  if (sortBoughtCategoriesToFront) {
    // Unlocked, then Cooldown, then Locked; the genre's order among equals (absent ones last).
    std::stable_sort(records.begin(), records.end(), [](const auto& a, const auto& b) {
      const int left = a ? static_cast<int>(a->CurrentState) : -1;
      const int right = b ? static_cast<int>(b->CurrentState) : -1;
      return left > right;
    });
  }
  shownCategories_.clear();
  size_t tile = 0;
  for (const auto& record : records) {
    if (tile >= quizCategoryItems.size()) break;
    // Skipped before a tile is taken, so a missing record leaves no gap in the row.
    if (!record) continue;
    UIQuizCategoryItem* item = quizCategoryItems[tile++];
    if (!item) continue;
    item->GetGameObject().SetActive(true);
    item->Init(record, QuizCategoryManager::QuizCategoryItemType::Genre);
    // Reached only once a tile has been given the record, so the list holds what the row really
    // shows and no more.
    shownCategories_.push_back(record);
  }
  for (; tile < quizCategoryItems.size(); ++tile) {
    if (quizCategoryItems[tile]) quizCategoryItems[tile]->GetGameObject().SetActive(false);
  }
  if (titleText) titleText->text = genreName;
}

}  // namespace com::ondrel::Velmora::QuizCategory
