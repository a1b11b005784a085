#include "quiz/QuizCategorySuggestionManager.h"

#include "engine/Log.h"
#include "quiz/QuizCategoryController.h"
#include "quiz/QuizController.h"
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
  if (category && category->CurrentState == QuizCategoryData::State::Locked)
    currentQuizCategoryData = category;
}

void QuizCategorySuggestionManager::HandleOnFeedbackScreenCallToAction(
    const UI::FeedbackScreenDataPtr& screenData) {
  if (!screenData) return;
  if (!currentQuizCategoryData && Quiz::QuizController::Instance)
    currentQuizCategoryData = Quiz::QuizController::Instance->GetCurrentQuizCategoryData();
  if (!currentQuizCategoryData) {
    engine::Log::Warning(
        "HandleOnFeedbackScreenCallToAction currentQuizCategoryData is null. Call init() first");
    return;
  }
  switch (screenData->Type) {
    case UI::FeedbackScreenType::CategoryPurchaseSuccess:
      if (auto* quiz = Quiz::QuizController::Instance)
        quiz->LoadQuiz(Quiz::QuizController::QuizType::Category, currentQuizCategoryData);
      break;
    case UI::FeedbackScreenType::CategoryPurchaseAsk:
      if (auto* catalogue = QuizCategoryController::Instance)
        catalogue->BuyQuizCategory(currentQuizCategoryData);
      break;
    default:
      break;
  }
}

}  // namespace com::ondrel::Velmora::QuizCategory
