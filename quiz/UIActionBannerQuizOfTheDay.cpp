/*
 * Sets the quiz type and writes the reward, questions per quiz times the visual factor, falling
 * back to default balancing values when no Balancing instance exists.
 */
#include "quiz/UIActionBannerQuizOfTheDay.h"

#include <string>

#include "core/Balancing.h"
#include "engine/Text.h"

namespace com::ondrel::Velmora::Quiz {

void UIActionBannerQuizOfTheDay::Init() {
  quizType = QuizType::QuizOfTheDay;
  const BalancingValues defaults;
  const BalancingValues& tuning = Balancing::Instance ? *Balancing::Instance : defaults;
  // The reward label is optional; the quiz type is set with or without it.
  if (rewardText) {
    rewardText->text =
        "+" + std::to_string(tuning.QuestionsPerQuiz * tuning.QuizOfTheDayVisualRewardFactor);
  }
}

}  // namespace com::ondrel::Velmora::Quiz
