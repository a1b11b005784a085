// The first-run tutorial's category tile: a tap selects or deselects the category instead of
// opening its dialog, and at most three tiles can be selected at once.
#pragma once

#include "engine/Event.h"
#include "quiz/UIQuizCategoryItem.h"

namespace com::ondrel::Velmora::QuizCategory {

class UIQuizCategorySelectItem : public UIQuizCategoryItem {
 public:
  static constexpr int MaxSelections = 3;

  // (category, selected) after every accepted tap on a selection tile.
  static engine::Event<const QuizCategoryDataPtr&, bool> OnQuizCategoryItemSelectTutorial;

  bool isSelected = false;
  // The tiles currently selected, as this tile has counted them.
  int selectCount = 0;

  void ActionOnQuizCategoryItem() override;
  void Init(QuizCategoryDataPtr record, QuizCategoryItemType itemType) override;
  void SetSelection(bool selected);
  void HandleOnQuizCategoryItemSelectTutorial(const QuizCategoryDataPtr& record,
                                              bool isCategorySelected);

 protected:
  void EnableStep() override;
  void DisableStep() override;

 private:
  engine::Subscription tutorialSelect_;
};

}  // namespace com::ondrel::Velmora::QuizCategory
