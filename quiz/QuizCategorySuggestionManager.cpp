/*
 * Shows the locked categories through the base class and handles their purchase dialogs. It keeps
 * the base's rebuild on category changes and adds its own listeners in a second collection, which
 * DisableStep has to clear as well. The picked category stays remembered while the list is
 * rebuilt, so the success dialog can still start it after it has left the list.
 */
#include "quiz/QuizCategorySuggestionManager.h"

#include "quiz/QuizCategoryController.h"
#include "quiz/UIQuizCategoryItem.h"
#include "ui/UIFeedbackScreen.h"

namespace com::ondrel::Velmora::QuizCategory {

void QuizCategorySuggestionManager::EnableStep() {
  QuizCategoryManager::EnableStep();
  ownSubscriptions_ += UIQuizCategoryItem::OnQuizCategoryItemSelect.Subscribe(
      [this](const QuizCategoryDataPtr& category) { HandleOnQuizCategoryItemSelect(category); });
  ownSubscriptions_ += UI::UIFeedbackScreen::OnFeedbackScreenCallToAction.Subscribe(
      [this](const UI::FeedbackScreenDataPtr& data) { HandleOnFeedbackScreenCallToAction(data); });
}

void QuizCategorySuggestionManager::DisableStep() {
  QuizCategoryManager::DisableStep();
  ownSubscriptions_.Clear();
}

void QuizCategorySuggestionManager::Init() {
  quizCategories.clear();
  if (auto* catalogue = QuizCategoryController::Instance)
    quizCategories = catalogue->GetListOfAllLockedQuizCategories();
  quizCategoryItemType = QuizCategoryItemType::Suggestion;
  QuizCategoryManager::Init();
}

void QuizCategorySuggestionManager::HandleOnQuizCategoryItemSelect(
    const QuizCategoryDataPtr& category) {
  // Tiles of other lists raise the same event; a pick that is not locked must not replace the
  // category offered for purchase.
  if (category && category->CurrentState == QuizCategoryData::State::Locked)
    currentQuizCategoryData = category;
}

void QuizCategorySuggestionManager::HandleOnFeedbackScreenCallToAction(
    const UI::FeedbackScreenDataPtr& screenData) {
  if (!screenData) return;
  const QuizCategoryDataPtr category = CallToActionCategory(currentQuizCategoryData);
  if (!category) return;
  switch (screenData->Type) {
    // A plain start dialog is not answered here; this list acts only on the two purchase dialogs.
    case UI::FeedbackScreenType::CategoryPurchaseSuccess:
      StartCategoryQuiz(category);
      break;
    case UI::FeedbackScreenType::CategoryPurchaseAsk:
      BuyCategory(category);
      break;
    default:
      break;
  }
}

}  // namespace com::ondrel::Velmora::QuizCategory
