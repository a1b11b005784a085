/*
 * Turns the round's state changes into a line of text and a fill level. While enabled, it takes
 * the count and index from QuizController and hands them to SetProgress, which writes both
 * widgets. Init does the same for a caller that brings its own count.
 */
#include "quiz/UIQuizProgress.h"

#include <algorithm>
#include <string>

#include "engine/Image.h"
#include "engine/Text.h"
#include "platform/Localization.h"
#include "quiz/QuizController.h"

namespace com::ondrel::Velmora::Quiz {

namespace {

using State = QuizController::QuizState;

std::string Replace(std::string text, const std::string& what, const std::string& with) {
  // Only the first occurrence is replaced, and a text without the placeholder comes back
  // unchanged.
  if (const size_t at = text.find(what); at != std::string::npos)
    text.replace(at, what.size(), with);
  return text;
}

}  // namespace

void UIQuizProgress::OnEnable() {
  stateChanged_ =
      QuizController::OnQuizStateChanged.Subscribe([this](State state, const QuizQuestionPtr&) {
        auto* quiz = QuizController::Instance;
        if (!quiz) return;
        switch (state) {
          case State::Init:
            // The total has to be set before SetProgress, which measures the index against it.
            totalQuizQuestionCount = quiz->GetQuizQuestionCount();
            SetProgress(0);
            break;
          case State::ShowCorrectResult:
          case State::ShowWrongResult:
          case State::Finish:
            SetProgress(quiz->CurrentQuestionIndex());
            break;
          default:
            break;
        }
      });
}

void UIQuizProgress::OnDisable() {
  stateChanged_.Reset();
}

void UIQuizProgress::Init(int questionsCount) {
  totalQuizQuestionCount = questionsCount;
  SetProgress(0);
}

void UIQuizProgress::SetProgress(int questionIndex) {
  const int total = totalQuizQuestionCount;
  std::string text;
  float fill = 0;
  // With 10 questions and index 3, the line says 7 and the bar stands at 0.3. An empty round at
  // index 0 takes the other branch, so there is no division by a zero total.
  if (questionIndex < total) {
    // One question left reads in the singular where the table has that form.
    const int left = total - questionIndex;
    // Reached with one question to go, such as index 9 of 10. Without a singular entry the general
    // text serves.
    const char* key = left == 1 && platform::Localization::HasTranslation("Quiz.Progress.Singular")
                          ? "Quiz.Progress.Singular"
                          : "Quiz.Progress";
    text = Replace(platform::Localization::GetTranslation(key), "[value]", std::to_string(left));
    fill = std::clamp(static_cast<float>(questionIndex) / static_cast<float>(total), 0.0f, 1.0f);
  } else {
    // The bar empties at the end rather than staying full.
    text = platform::Localization::GetTranslation("Quiz.Progress.Result");
  }
  if (descriptionText) descriptionText->text = text;
  if (progressFillBarImage) progressFillBarImage->fillAmount = fill;
}

}  // namespace com::ondrel::Velmora::Quiz
