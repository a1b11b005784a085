/*
 * Binds a list of category records to a fixed set of tiles and offers the shared steps behind the
 * dialog buttons. Derived lists fill quizCategories in their own Init and then call this one,
 * which must cope with being called again while it binds. The static helpers pass starts to
 * QuizController and purchases to QuizCategoryController, and do nothing when these do not exist.
 */
#include "quiz/QuizCategoryManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "quiz/QuizCategoryController.h"
#include "quiz/QuizController.h"
#include "quiz/UIQuizCategoryItem.h"

namespace com::ondrel::Velmora::QuizCategory {

void QuizCategoryManager::EnableStep() {
  Init();
  subscriptions_ += QuizCategoryData::OnQuizCategoryDataChanged.Subscribe(
      [this](QuizCategoryData& category) { HandleOnQuizCategoryDataChanged(category); });
}

void QuizCategoryManager::DisableStep() {
  subscriptions_.Clear();
}

void QuizCategoryManager::HandleOnQuizCategoryDataChanged(QuizCategoryData& /*category*/) {
  Init();
}

void QuizCategoryManager::Init() {
  // Binding a tile can end an expired cooldown, whose change event asks for a rebuild while
  // this one runs; that rebuild runs once this one is done, on the records as they are then.
  if (binding_) {
    rebindPending_ = true;
    return;
  }
  binding_ = true;
  // A nested call of a derived Init refills quizCategories before it is turned away above, so the
  // loop runs over its own copy.
  const std::vector<QuizCategoryDataPtr> records = quizCategories;
  size_t tile = 0;
  for (const auto& record : records) {
    if (tile >= quizCategoryItems.size()) break;
    UIQuizCategoryItem* item = quizCategoryItems[tile++];
    if (!item) continue;
    item->GetGameObject().SetActive(true);
    item->Init(record, quizCategoryItemType);
  }
  for (; tile < quizCategoryItems.size(); ++tile) {
    if (quizCategoryItems[tile]) quizCategoryItems[tile]->GetGameObject().SetActive(false);
  }
  binding_ = false;
  if (rebindPending_) {
    rebindPending_ = false;
    // This is a virtual call, so a derived list fetches its records afresh before they are bound.
    // The flag is cleared first, or the rebuild would repeat without end.
    Init();
  }
}

QuizCategoryDataPtr QuizCategoryManager::CallToActionCategory(QuizCategoryDataPtr& remembered) {
  // The parameter is a reference to the caller's own field, so the category found here is still
  // remembered at the next dialog.
  if (!remembered && Quiz::QuizController::Instance)
    remembered = Quiz::QuizController::Instance->GetCurrentQuizCategoryData();
  if (!remembered) {
    engine::Log::Warning(
        "HandleOnFeedbackScreenCallToAction currentQuizCategoryData is null. Call init() first");
  }
  return remembered;
}

void QuizCategoryManager::StartCategoryQuiz(const QuizCategoryDataPtr& category) {
  if (auto* quiz = Quiz::QuizController::Instance)
    quiz->LoadQuiz(Quiz::QuizController::QuizType::Category, category);
}

void QuizCategoryManager::BuyCategory(const QuizCategoryDataPtr& category) {
  if (auto* catalogue = QuizCategoryController::Instance) catalogue->BuyQuizCategory(category);
}

}  // namespace com::ondrel::Velmora::QuizCategory
