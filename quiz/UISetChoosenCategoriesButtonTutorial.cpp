/*
 * Collects the categories the player picks and buys them one at a time. A tap runs ActionContinue,
 * which requests the front of the list; OnQuizCategoriePurchased then removes that entry and runs
 * ActionContinue again, until the empty list moves the tutorial on. The list is therefore both the
 * selection and the queue of open purchases.
 */
#include "quiz/UISetChoosenCategoriesButtonTutorial.h"

#include <algorithm>

#include "engine/Button.h"
#include "quiz/QuizCategoryController.h"
#include "quiz/TutorialController.h"
#include "quiz/UIQuizCategorySelectItem.h"

namespace com::ondrel::Velmora::Tutorial {

using QuizCategory::QuizCategoryController;

void UISetChoosenCategoriesButtonTutorial::OnEnable() {
  if (button) subscriptions_ += button->onClick.Subscribe([this] { ActionContinue(); });
  subscriptions_ += QuizCategory::UIQuizCategorySelectItem::OnQuizCategoryItemSelectTutorial.Subscribe(
      [this](const QuizCategory::QuizCategoryDataPtr& category, bool isSelected) {
        HandleOnQuizCategoryItemSelectTutorial(category, isSelected);
      });
  subscriptions_ +=
      QuizCategoryController::OnQuizCategoriePurchased.Subscribe([this] { HandleOnQuizCategoriePurchased(); });
  // The count and list outlive a disable, so the button state is worked out again from them.
  SetInteractable(selectedCount > 2);
}

void UISetChoosenCategoriesButtonTutorial::OnDisable() {
  subscriptions_.Clear();
}

void UISetChoosenCategoriesButtonTutorial::SetInteractable(bool isInteractable) {
  if (button) button->interactable = isInteractable;
}

void UISetChoosenCategoriesButtonTutorial::HandleOnQuizCategoryItemSelectTutorial(
    const QuizCategory::QuizCategoryDataPtr& category, bool isSelected) {
  // The position is looked up before the branch because both need it: selecting adds a category
  // just once, and deselecting removes it while the others keep their order.
  auto at = std::find(quizCategoryDatas.begin(), quizCategoryDatas.end(), category);
  if (isSelected) {
    ++selectedCount;
    if (at == quizCategoryDatas.end()) quizCategoryDatas.push_back(category);
  } else {
    --selectedCount;
    if (at != quizCategoryDatas.end()) quizCategoryDatas.erase(at);
  }
  SetInteractable(selectedCount > 2);
}

void UISetChoosenCategoriesButtonTutorial::ActionContinue() {
  // Only the first run reverses: later runs come from the purchase answers, with the button off.
  if (button && button->interactable) std::reverse(quizCategoryDatas.begin(), quizCategoryDatas.end());
  // Must follow the reversal, which reads this flag. Picks A, B, C become C, B, A; C is bought,
  // and the next run finds the button off and goes on with B instead of turning the rest round
  // again.
  SetInteractable(false);
  if (quizCategoryDatas.empty()) {
    if (TutorialController::Instance) TutorialController::Instance->IncrementStep();
    return;
  }
  if (QuizCategoryController::Instance) QuizCategoryController::Instance->BuyQuizCategory(quizCategoryDatas.front());
}

void UISetChoosenCategoriesButtonTutorial::HandleOnQuizCategoriePurchased() {
  // A purchase that arrives with nothing queued must not reach ActionContinue, which would advance
  // the tutorial.
  if (quizCategoryDatas.empty()) return;
  ++boughtCategories;
  // Record the front entry before it is erased, as it is the one just bought.
  if (QuizCategoryController::Instance)
    QuizCategoryController::Instance->UpdateListOfLastPlayedQuizCategories(quizCategoryDatas.front());
  quizCategoryDatas.erase(quizCategoryDatas.begin());
  ActionContinue();
}

}  // namespace com::ondrel::Velmora::Tutorial
