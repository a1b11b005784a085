// The question store of one quiz round: every question read for it, in the order the database
// delivered them (or shuffled), each carrying the category it came from.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "quiz/QuizQuestion.h"

namespace com::ondrel::Velmora::Quiz {

class QuizData {
 public:
  std::vector<QuizQuestionPtr> QuizQuestions;

  // Appends every child of a category node as a question of that category, titled with the
  // category's display name. Children that are no readable question are skipped with a warning.
  void InitQuestions(const platform::DataSnapshot& node, const std::string& categoryId);
  // Appends one question node.
  void AddQuizQuestion(const platform::DataSnapshot& node, const std::string& categoryId);

  // The first question in store order with that id; none when the store has none.
  QuizQuestionPtr GetQuestionById(int questionId) const;
  // The first question of that category with that id; ids repeat across categories.
  QuizQuestionPtr GetQuestionById(std::string_view categoryId, int questionId) const;
  int GetTotalQuestionCount() const { return static_cast<int>(QuizQuestions.size()); }

  // Reorders the store at random (Fisher-Yates from the end, seeded from the device clock).
  void ShuffleQuizQuestions();
  // min(amount, store size) distinct questions in random order.
  std::vector<QuizQuestionPtr> GetRandomListOfQuizQuestions(int amount) const;

 private:
  void Append(const platform::DataSnapshot& node, const std::string& categoryId,
              const std::string& title);
};

}  // namespace com::ondrel::Velmora::Quiz
