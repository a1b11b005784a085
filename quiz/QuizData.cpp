/*
 * Both fill methods go through one append step that parses a node, stamps the question with its
 * category id and title and puts it last, so ids can be looked up by a plain scan in arrival
 * order. Lookups and random picks hand out shared pointers, so a caller that changes a question
 * changes the stored one.
 */
#include "quiz/QuizData.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/Log.h"
#include "platform/DataSnapshot.h"
#include "platform/DateTime.h"
#include "platform/Random.h"
#include "quiz/QuizCategoryController.h"

namespace com::ondrel::Velmora::Quiz {

namespace {

// Falls back to the raw id when there is no catalogue or it does not know the category, so a
// question is still added, just with a plainer title.
std::string CategoryName(const std::string& categoryId) {
  auto* catalogue = QuizCategory::QuizCategoryController::Instance;
  if (!catalogue) return categoryId;
  if (auto category = catalogue->GetQuizCategoryById(categoryId)) return category->Name;
  return categoryId;
}

}  // namespace

void QuizData::Append(const platform::DataSnapshot& node, const std::string& categoryId,
                      const std::string& title) {
  auto question = std::make_shared<QuizQuestion>();
  // A node that fails to parse never enters the store, so the store can end up smaller than the
  // number of nodes read.
  if (!question->Init(node)) {
    engine::Log::Warning("QuizData | Skipped unreadable question '" + node.Path() + "'");
    return;
  }
  question->SetCategoryId(categoryId);
  question->SetLocalizedQuestionTitle(title);
  QuizQuestions.push_back(std::move(question));
}

void QuizData::InitQuestions(const platform::DataSnapshot& node, const std::string& categoryId) {
  // Looked up once, since all children share the category.
  const std::string title = CategoryName(categoryId);
  for (const platform::DataSnapshot& child : node.Children()) Append(child, categoryId, title);
}

void QuizData::AddQuizQuestion(const platform::DataSnapshot& node, const std::string& categoryId) {
  Append(node, categoryId, CategoryName(categoryId));
}

QuizQuestionPtr QuizData::GetQuestionById(int questionId) const {
  for (const auto& question : QuizQuestions)
    if (question->QuestionId == questionId) return question;
  return nullptr;
}

QuizQuestionPtr QuizData::GetQuestionById(std::string_view categoryId, int questionId) const {
  for (const auto& question : QuizQuestions)
    if (question->QuestionId == questionId && question->CategoryId == categoryId) return question;
  return nullptr;
}

void QuizData::ShuffleQuizQuestions() {
  const int64_t ticks = platform::DateTime::Now().Ticks();
  // The seed is the low 32 bits of the clock; going through uint32_t keeps the bit pattern, and
  // the resulting int may be negative.
  platform::Random random(static_cast<int>(static_cast<uint32_t>(ticks & 0xFFFFFFFF)));
  int n = static_cast<int>(QuizQuestions.size());
  while (n > 1) {
    // The draw happens before n shrinks, so the last open slot can also draw itself. With 3
    // questions, k is 0 to 2 and swaps with slot 2, then 0 to 1 and swaps with slot 1.
    const int k = random.Next(n);
    --n;
    std::swap(QuizQuestions[static_cast<size_t>(k)], QuizQuestions[static_cast<size_t>(n)]);
  }
}

std::vector<QuizQuestionPtr> QuizData::GetRandomListOfQuizQuestions(int amount) const {
  std::vector<QuizQuestionPtr> pool = QuizQuestions;
  // Asking for 10 from a store of 6 gives 6; a zero or negative amount gives an empty list.
  amount = std::min(amount, static_cast<int>(pool.size()));
  std::vector<QuizQuestionPtr> result;
  for (int i = 0; i < amount; ++i) {
    const int index = platform::Random::Range(0, static_cast<int>(pool.size()));
    result.push_back(pool[static_cast<size_t>(index)]);
    // Removing the pick from the copied pool prevents repeats and leaves the store's own order
    // untouched.
    pool.erase(pool.begin() + index);
  }
  return result;
}

}  // namespace com::ondrel::Velmora::Quiz
