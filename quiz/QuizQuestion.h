// One quiz question as read from the cloud database: its text, the four answers (answer id 0
// is the right one), the category it was read from with that category's display name, and the
// optional picture and clip keywords. It also keeps the verdict on the player's answer.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "quiz/QuestionAnswer.h"

namespace platform {
class DataSnapshot;
}

namespace com::ondrel::Velmora::Quiz {

class QuizQuestion {
 public:
  // The node key.
  int QuestionId = 0;
  std::string QuestionText;
  // Index i holds the answer with AnswerId i until the quiz screen reorders the array in place.
  std::array<QuestionAnswer, 4> QuizAnswers;
  // The category the question was read from.
  std::string CategoryId;
  // The category's display name, shown as the question's title.
  std::string TitleLocalized;
  // A picture of the banner atlas; empty when the node has none.
  std::string ImageSpriteName;
  // Search words for the clip shown with the question; empty when the node has none.
  std::string Keywords;

  // Fills the record from a question node: key = id, "question", "answer1" to "answer4",
  // optional "image" and "keywords", all texts trimmed. False (with the record left partly
  // filled) when the key is no decimal integer or a text child is missing.
  bool Init(const platform::DataSnapshot& node);

  // Records and returns the verdict on the player's answer.
  bool IsAnswerCorrect(const QuestionAnswer& answer);
  // The recorded verdict.
  bool IsAnswerCorrect() const { return isAnswerCorrect_; }
  int CorrectAnswerId() const { return correctAnswerId_; }

  // Raises the node's "right" or "wrong" counter in the cloud database.
  void IncreaseQuestionRightWrongCounter(bool isRight) const;

  void SetCategoryId(std::string categoryId) { CategoryId = std::move(categoryId); }
  void SetLocalizedQuestionTitle(std::string title) { TitleLocalized = std::move(title); }

 private:
  bool isAnswerCorrect_ = false;
  int correctAnswerId_ = 0;
};

using QuizQuestionPtr = std::shared_ptr<QuizQuestion>;

}  // namespace com::ondrel::Velmora::Quiz
