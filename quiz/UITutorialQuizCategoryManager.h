// The one category tile the tutorial shows: the last played category, or the first one that is
// not locked; a category in cooldown is shown unlocked.
#pragma once

#include "engine/Component.h"
#include "quiz/QuizCategoryData.h"

namespace com::ondrel::Velmora::QuizCategory {
class UIQuizCategoryItem;
}

namespace com::ondrel::Velmora::Tutorial {

class UITutorialQuizCategoryManager : public engine::Component {
 public:
  QuizCategory::UIQuizCategoryItem* uiQuizCategoryItem = nullptr;
  QuizCategory::QuizCategoryDataPtr selectedCategoryData;

 protected:
  void OnEnable() override;
};

}  // namespace com::ondrel::Velmora::Tutorial
