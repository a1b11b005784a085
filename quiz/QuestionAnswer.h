// One of the four answer options of a quiz question. Its id is fixed when the question is read
// (0 is the right answer) and travels with it when the quiz screen reorders the answers.
#pragma once

#include <string>
#include <utility>

namespace com::ondrel::Velmora::Quiz {

class QuestionAnswer {
 public:
  QuestionAnswer() = default;
  QuestionAnswer(std::string answerText, int answerId)
      : AnswerId(answerId), AnswerText(std::move(answerText)) {}

  // 0 for the database's "answer1" (the right one), 1 to 3 for "answer2" to "answer4".
  int AnswerId = 0;
  std::string AnswerText;
};

}  // namespace com::ondrel::Velmora::Quiz
