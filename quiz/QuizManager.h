// The quiz screen's coordinator: follows the round's states, asks each question with its four
// answers in shuffled order, times the verdict colours and shows the result panel. Every
// decision about the round is the quiz controller's.
#pragma once

#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Vector.h"
#include "quiz/QuizController.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace com::ondrel::Velmora::Quiz {

class UIQuizAnswer;

class QuizManager : public engine::Component {
 public:
  enum class QuestionImageState : int { Open = 0, Correct = 1, Wrong = 2, QuizCompleted = 3, Hidden = 4 };

  // Scene references; each may be missing.
  engine::GameObject* quizCountdownGo = nullptr;
  engine::GameObject* quizQuestionGo = nullptr;
  engine::Text* questionText = nullptr;
  engine::Text* questionCategoryText = nullptr;
  engine::Text* progressText = nullptr;
  std::array<UIQuizAnswer*, 4> quizAnswers{};
  engine::GameObject* quizImageOverlayGo = nullptr;
  engine::Image* quizImageOverlayImage = nullptr;
  engine::Text* quizResultText = nullptr;
  engine::GameObject* quizResultGo = nullptr;
  engine::Text* resultRewardText = nullptr;
  engine::Text* resultAnswersText = nullptr;       // the right answers
  engine::Text* resultWrongAnswersText = nullptr;
  engine::Text* resultPlayTimeText = nullptr;
  engine::Button* closeResultButton = nullptr;
  engine::GameObject* cancelQuizButtonGo = nullptr;
  engine::Button* cancelQuizButton = nullptr;

  static constexpr engine::Color kCorrectOverlayColor{47 / 255.0f, 222 / 255.0f, 134 / 255.0f, 128 / 255.0f};
  static constexpr engine::Color kWrongOverlayColor{230 / 255.0f, 115 / 255.0f, 115 / 255.0f, 128 / 255.0f};

  // The cancel button was pressed.
  static engine::Event<> OnCancelQuizButtonClicked;

  // The button the player tapped for the current question.
  UIQuizAnswer* currentSelectedQuizAnswer = nullptr;

  void ActionOnCancelQuiz();
  // The key's text with "[value]" := amount and "[question]" := question or questions.
  static std::string GetAnswerString(int amount, const std::string& answerKey);
  void ActionOnCloseResult();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ResetQuizUI();
  void HandleOnQuizStateChanged(QuizController::QuizState state, const QuizQuestionPtr& question);
  void HandleOnAnswerLoggedIn(UIQuizAnswer* selected);
  void SetNextQuestion(const QuizQuestionPtr& question);
  engine::Routine PlayAnswerValidation(QuizQuestionPtr question);
  engine::Routine ShowNextQuestionWithoutResult();
  void SetQuestionImageState(QuestionImageState state);
  void SetQuizResult();
  void UpdateProgress();

  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora::Quiz
