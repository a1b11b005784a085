/*
 * Feeds the tile binding of the base class with the recently played categories and starts a quiz
 * from its dialogs. EnableStep replaces the base version completely, so category changes do not
 * rebuild the row; opening the quiz time screen does. The pick is remembered from a tile or a
 * daily quiz task and used when a dialog's button is pressed.
 */
#include "quiz/QuizCategoryLastPlayedManager.h"

#include "offers/UIDailyTaskEntry.h"
#include "quiz/QuizCategoryController.h"
#include "quiz/UIQuizCategoryItem.h"
#include "ui/UIController.h"
#include "ui/UIFeedbackScreen.h"

namespace com::ondrel::Velmora::QuizCategory {

void QuizCategoryLastPlayedManager::EnableStep() {
  subscriptions_ += UIQuizCategoryItem::OnQuizCategoryItemSelect.Subscribe(
      [this](const QuizCategoryDataPtr& category) { HandleOnQuizCategoryItemSelect(category); });
  subscriptions_ += Offerwall::UIDailyTaskEntry::OnDailyTaskSelected.Subscribe(
      [this](const Offerwall::DailyTask& task) { HandleOnDailyTaskSelected(task); });
  subscriptions_ += UI::UIFeedbackScreen::OnFeedbackScreenCallToAction.Subscribe(
      [this](const UI::FeedbackScreenDataPtr& data) { HandleOnFeedbackScreenCallToAction(data); });
  // A screen may open again before its content was switched off (its fade still running): the
  // row then follows the list as it is now, e.g. the categories chosen since it was last shown.
  subscriptions_ += UI::UIController::OnGameScreenChanged.Subscribe(
      [this](UI::UIController::GameScreen screen, UI::UIController::GameScreenTab,
             const UI::UIController::Params&) {
        if (screen == UI::UIController::GameScreen::QuizTime) Init();
      });
  Init();
}

void QuizCategoryLastPlayedManager::DisableStep() {
  subscriptions_.Clear();
}

void QuizCategoryLastPlayedManager::Init() {
  // Emptied first, so a missing catalogue leaves an empty row rather than the old one. List and
  // tile type must be set before the base Init, which hands both to the tiles.
  quizCategories.clear();
  if (auto* catalogue = QuizCategoryController::Instance)
    quizCategories = catalogue->GetListOfLastPlayedQuizCategories();
  quizCategoryItemType = QuizCategoryItemType::LastPlayed;
  QuizCategoryManager::Init();
}

void QuizCategoryLastPlayedManager::HandleOnQuizCategoryItemSelect(
    const QuizCategoryDataPtr& category) {
  currentQuizCategoryData = category;
}

void QuizCategoryLastPlayedManager::HandleOnDailyTaskSelected(const Offerwall::DailyTask& task) {
  // Other kinds of daily task name no quiz category and leave the earlier pick alone.
  if (task.Type != Offerwall::DailyTaskType::Quiz) return;
  if (auto* catalogue = QuizCategoryController::Instance)
    currentQuizCategoryData = catalogue->GetQuizCategoryById(task.Category);
}

void QuizCategoryLastPlayedManager::HandleOnFeedbackScreenCallToAction(
    const UI::FeedbackScreenDataPtr& screenData) {
  if (!screenData) return;
  switch (screenData->Type) {
    case UI::FeedbackScreenType::StartQuiz:
    case UI::FeedbackScreenType::StartQuizNoEnergy:
    case UI::FeedbackScreenType::CategoryPurchaseSuccess:
      // The pick may still be null here; LoadQuiz then refuses the round. Other lists answer the
      // same dialog, and LoadQuiz accepts only one category quiz per frame.
      StartCategoryQuiz(currentQuizCategoryData);
      break;
    default:
      break;
  }
}

}  // namespace com::ondrel::Velmora::QuizCategory
