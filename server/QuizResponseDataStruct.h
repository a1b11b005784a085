// The quiz block of a quiz finish or abort answer: the energy regeneration the server started,
// whether the quiz earned its coins, the coins of the quiz and of a completed daily quiz task,
// and which kind of quiz was answered.
#pragma once

#include <cstdint>
#include <string>

namespace com::ondrel::Velmora::Scripts::Server {

// The kind of quiz round; its member name travels as "quiz_type" both ways. The quiz round
// knows it as QuizController::QuizType.
enum class QuizType : int { Category = 0, CategoryOfTheDay = 1, QuizOfTheDay = 2 };

struct QuizResponseDataStruct {
  // Unix seconds.
  int64_t EnergyGenerationStarted = 0;
  // Seconds.
  int EnergyGenerationDuration = 0;
  // "rewarded" when the quiz earned its coins.
  std::string Type;
  int CoinsAdded = 0;
  int DailyTaskCoins = 0;
  Server::QuizType QuizType = Server::QuizType::Category;

  // Type is exactly "rewarded".
  bool IsRewarded() const { return Type == "rewarded"; }
};

}  // namespace com::ondrel::Velmora::Scripts::Server
