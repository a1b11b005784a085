#include "quiz/QuizQuestion.h"

#include <charconv>

#include "platform/DataSnapshot.h"
#include "server/FirebaseController.h"

namespace com::ondrel::Velmora::Quiz {

namespace {

std::string Trimmed(const std::string& text) {
  constexpr const char* kSpace = " \t\r\n\v\f";
  const size_t first = text.find_first_not_of(kSpace);
  if (first == std::string::npos) return {};
  const size_t last = text.find_last_not_of(kSpace);
  return text.substr(first, last - first + 1);
}

// The child's value as text (a number as its JSON text); false when the child is absent.
bool ReadText(const platform::DataSnapshot& node, const char* child, std::string& out) {
  const platform::DataSnapshot value = node.Child(child);
  if (!value.Exists()) return false;
  if (value.Value().is_string())
    out = Trimmed(value.Value().get_ref<const std::string&>());
  else
    out = Trimmed(value.GetRawJsonValue());
  return true;
}

}  // namespace

bool QuizQuestion::Init(const platform::DataSnapshot& node) {
  const std::string& key = node.Key();
  const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), QuestionId);
  bool complete = error == std::errc() && end == key.data() + key.size() && !key.empty();
  complete = ReadText(node, "question", QuestionText) && complete;
  for (int i = 0; i < 4; ++i) {
    std::string text;
    complete = ReadText(node, ("answer" + std::to_string(i + 1)).c_str(), text) && complete;
    QuizAnswers[static_cast<size_t>(i)] = QuestionAnswer(std::move(text), i);
  }
  correctAnswerId_ = QuizAnswers[0].AnswerId;
  ReadText(node, "image", ImageSpriteName);
  ReadText(node, "keywords", Keywords);
  return complete;
}

bool QuizQuestion::IsAnswerCorrect(const QuestionAnswer& answer) {
  isAnswerCorrect_ = answer.AnswerId == correctAnswerId_;
  return isAnswerCorrect_;
}

void QuizQuestion::IncreaseQuestionRightWrongCounter(bool isRight) const {
  // The ids in play come from the catalogue (or are the tutorial's), whose record carries the
  // same id, so the question's own category id names the database node.
  Scripts::FirebaseController::IncreaseQuestionRightWrongCounter(
      CategoryId, std::to_string(QuestionId), isRight);
}

}  // namespace com::ondrel::Velmora::Quiz
