/*
 * Chooses the tutorial's category each time the component is enabled and hands it to the tile. The
 * front of the last played list wins; the unlocked list is asked only when that one is empty.
 */
#include "quiz/UITutorialQuizCategoryManager.h"

#include "quiz/QuizCategoryController.h"
#include "quiz/UIQuizCategoryItem.h"

namespace com::ondrel::Velmora::Tutorial {

using QuizCategory::QuizCategoryController;
using QuizCategory::QuizCategoryData;

void UITutorialQuizCategoryManager::OnEnable() {
  auto* catalogue = QuizCategoryController::Instance;
  if (!catalogue) return;
  std::vector<QuizCategory::QuizCategoryDataPtr> candidates = catalogue->GetListOfLastPlayedQuizCategories();
  if (candidates.empty()) candidates = catalogue->GetListOfAllUnlockedQuizCategories();
  // Without any category the tile keeps what it showed.
  if (candidates.empty() || !candidates.front()) return;
  selectedCategoryData = candidates.front();
  // The cooldown is ended before Init, so that the tile is set up from the category's state
  // afterwards.
  if (selectedCategoryData->CurrentState == QuizCategoryData::State::Cooldown) selectedCategoryData->StopCooldown();
  if (uiQuizCategoryItem)
    uiQuizCategoryItem->Init(selectedCategoryData, QuizCategory::QuizCategoryManager::QuizCategoryItemType::LastPlayed);
}

}  // namespace com::ondrel::Velmora::Tutorial
