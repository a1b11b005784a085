// The continue button of the tutorial's choose-categories screen: usable once three categories
// are chosen; it unlocks them one after the other, last chosen first, and then moves the
// tutorial on.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "quiz/QuizCategoryData.h"

namespace engine {
class Button;
}

namespace com::ondrel::Velmora::Tutorial {

class UISetChoosenCategoriesButtonTutorial : public engine::Component {
 public:
  engine::Button* button = nullptr;
  int selectedCount = 0;
  std::vector<QuizCategory::QuizCategoryDataPtr> quizCategoryDatas;
  int boughtCategories = 0;

  void ActionContinue();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void HandleOnQuizCategoryItemSelectTutorial(const QuizCategory::QuizCategoryDataPtr& category,
                                              bool isSelected);
  void HandleOnQuizCategoriePurchased();
  void SetInteractable(bool isInteractable);

  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora::Tutorial
