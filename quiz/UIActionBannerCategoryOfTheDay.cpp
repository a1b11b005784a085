/*
 * Fills the home banner with today's category, its localized texts, its background and its reward.
 * Init gathers everything in one pass and tolerates missing scene references and controllers,
 * leaving out the parts it has no data for.
 */
#include "quiz/UIActionBannerCategoryOfTheDay.h"

#include <string>

#include "core/Balancing.h"
#include "core/Helpers.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "quiz/SpecialQuizController.h"
#include "ui/SpriteAtlasController.h"

namespace com::ondrel::Velmora::Quiz {

using Scripts::Helpers;

void UIActionBannerCategoryOfTheDay::Init() {
  quizType = QuizType::CategoryOfTheDay;
  // Without the controller the category is null, and the description then keeps the text it
  // already has.
  currentQuizCategoryData = SpecialQuizController::Instance
                                ? SpecialQuizController::Instance->GetQuizCategoryOfTheDay()
                                : nullptr;
  if (backgroundImage)
    backgroundImage->sprite = ::SpriteAtlasController::GetBannerSprite("DailyQuiz01_Actionbanner");
  if (titleText) titleText->text = Helpers::GetLocalizedString("Popup.Quiz.CategoryOfTheDay.Title");
  if (descriptionText && currentQuizCategoryData) {
    descriptionText->text = currentQuizCategoryData->Name + "! " +
                            Helpers::GetLocalizedString("Popup.Quiz.CategoryOfTheDay.Message");
  }
  // The banner shows the base reward; the boost factor appears only in the prompt.
  const BalancingValues defaults;
  const BalancingValues& tuning = Balancing::Instance ? *Balancing::Instance : defaults;
  if (rewardText) {
    rewardText->text = "+" + std::to_string(tuning.QuestionsPerQuiz *
                                            tuning.QuizCategoryOfTheDayVisualRewardFactor);
  }
}

}  // namespace com::ondrel::Velmora::Quiz
