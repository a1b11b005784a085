// The result of a finished quiz round as the result panel and the statistics show it: the coins
// the server granted, the play time, the right answers of all questions and the best-time flag.
#pragma once

#include <string>

#include "platform/TimeSpan.h"

namespace com::ondrel::Velmora::Quiz {

class QuizResult {
 public:
  // Coins the server granted for the round.
  int Reward = 0;
  // From the first question to the result.
  platform::TimeSpan PlayTime;
  int AmountOfCorrectAnswers = 0;
  int TotalAmountOfQuestions = 0;
  // The play time became the player's best quiz time.
  bool IsNewTimeRecord = false;
  // A category round started with empty energy: the server grants it no coins.
  bool PlayedWithoutEnergy = false;

  // The play time as the countdown texts write it.
  std::string GetPlayTimeAsString() const;
};

}  // namespace com::ondrel::Velmora::Quiz
