// One row of the favourite categories: the category's picture and name, how many questions and
// quizzes the player played in it, and a play button that counts down a running cooldown.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Vector.h"
#include "quiz/QuizCategoryData.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace com::ondrel::Velmora::QuizCategory {

class UIFavoriteCategoryEntry : public engine::Component {
 public:
  // The player pressed a row's play button on a playable category.
  static engine::Event<const QuizCategoryDataPtr&> OnQuizCategoryItemSelected;

  engine::Image* categoryImage = nullptr;
  engine::Text* categoryImageText = nullptr;
  engine::Text* categoryStatsTitleText = nullptr;
  engine::Text* categoryStatsText = nullptr;
  engine::Image* actionButtonImage = nullptr;
  engine::Text* actionButtonText = nullptr;
  engine::Color cooldownColor;
  engine::Color readyToPlayColor;
  QuizCategoryDataPtr quizCategoryData;

  void Init(const std::string& categoryId, uint32_t questionsSeenCount, uint32_t categoryStartedCount);
  void SetButtonColldownTimer();
  void SetButtonReadyToPlay();
  // Bound to the row's play button.
  void ActionButtonTapped();
  void HandleOnTickAction();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscription tick_;
};

}  // namespace com::ondrel::Velmora::QuizCategory
