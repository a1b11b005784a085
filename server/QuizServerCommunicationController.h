// The quiz round's request channel: reports a finished or abandoned quiz to the backend, which
// alone decides the reward, the energy and the daily-task progress, and reports the score of an
// influencer campaign's quiz. Finish and abort answers go to the quiz round.
#pragma once

#include <cstdint>
#include <string>

#include "server/QuizResponseDataStruct.h"
#include "server/ServerCommunicationController.h"

namespace com::ondrel::Velmora::Scripts::Server {

class QuizServerCommunicationController : public ServerCommunicationController {
 public:
  static QuizServerCommunicationController* Instance;

  // The quiz type's member name as the form's "quiz_type" carries it.
  static std::string QuizTypeName(QuizType quizType);

  // POST "quiz/finishes" (121), or "quiz/finishes/aborts" (122) when isQuit, with "category",
  // "correct_question_count", "total_question_count" and "quiz_type" in this order; then the
  // busy spinner goes on.
  void SendQuizResult(std::string category, int correctQuestionCount, int totalQuestionCount,
                      bool isQuit, QuizType quizType);
  // POST "quiz/scores" (135) with "score", "email" and "category_id"; no spinner, the answer is
  // not used.
  void SendQuizScore(std::string categoryId, int score, std::string email);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void HandleOnServerRequestSuccess(RequestType requestType, const std::string& requestContent);
  void HandleOnServerRequestFailed(RequestType requestType, int64_t responseCode,
                                   const std::string& errorMsg);

  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora::Scripts::Server
