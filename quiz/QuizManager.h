// The quiz screen's coordinator: follows the round's states, shows and fills the countdown, the
// question, the four answer buttons, the page between questions, the result and the offer
// panel, times the answer validation, drives the picture area (question picture, verdict
// overlay, clip) and the banner advert, and carries the cancel and report buttons. Every
// decision about the round is the quiz controller's.
#pragma once

#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Vector.h"
#include "quiz/QuizController.h"
#include "ui/FeedbackScreenData.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace com::ondrel::Velmora::Quiz {

class GiphyVideoPlayer;
class UIQuizAnswer;
class UIQuizAppOffer;
class UIQuizCountdown;
class UIQuizProgress;
class UIQuizQuestion;
class UIQuizQuestionResult;
class UIQuizResult;

class QuizManager : public engine::Component {
 public:
  enum class QuestionImageState : int {
    Open = 0,
    Correct = 1,
    Wrong = 2,
    QuizCompleted = 3,
    Hidden = 4
  };

  static constexpr engine::Color kCorrectOverlayColor{47 / 255.0f, 222 / 255.0f, 134 / 255.0f,
                                                      128 / 255.0f};
  static constexpr engine::Color kWrongOverlayColor{230 / 255.0f, 115 / 255.0f, 115 / 255.0f,
                                                    128 / 255.0f};
  static constexpr const char* kCorrectSymbolSprite = "Image_TaskDone_Icon_White";
  static constexpr const char* kWrongSymbolSprite = "Image_Close_Icon";
  static constexpr const char* kQuizCompletedSprite = "image_tutorial_completed";
  static constexpr const char* kQuizCompletedClipQuery = "great success win";
  static constexpr int kQuestionClipVariations = 5;
  static constexpr int kQuizCompletedClipVariations = 50;

  // Scene references; each may be missing.
  UIQuizCountdown* quizCountdown = nullptr;
  UIQuizProgress* quizProgress = nullptr;
  UIQuizQuestion* quizQuestion = nullptr;
  std::array<UIQuizAnswer*, 4> quizAnswers{};
  UIQuizQuestionResult* quizQuestionResult = nullptr;
  UIQuizResult* quizResult = nullptr;
  UIQuizAppOffer* quizAppOffer = nullptr;
  engine::GameObject* cancelQuizButtonGo = nullptr;
  // The cancel dialog's record, held here rather than looked up; the registry's when unset.
  UI::FeedbackScreenObjectPtr cancelQuizScreen;
  engine::GameObject* quizImageGo = nullptr;
  engine::Image* quizImage = nullptr;
  engine::GameObject* quizGiphyImageGo = nullptr;
  GiphyVideoPlayer* quizGiphyVideoPlayer = nullptr;
  engine::Image* quizImageOverlayImage = nullptr;
  engine::Text* quizResultText = nullptr;
  engine::Image* quizResultSymbolImage = nullptr;
  engine::GameObject* cheeringRobosQuestionGo = nullptr;
  engine::GameObject* cheeringRobosResultGo = nullptr;
  // Carries a move-in and a move-out tween.
  engine::GameObject* quizVersus = nullptr;
  // The buttons bound to ActionOnCancelQuiz and ActionReportQuestion.
  engine::Button* cancelQuizButton = nullptr;
  // The cancel button's label: it quits the round, and skips the offer while the offer shows.
  engine::Text* cancelQuizButtonText = nullptr;
  std::string cancelQuizLabel;
  std::string skipOfferLabel;
  engine::Button* reportQuestionButton = nullptr;

  // The button the player tapped for the current question.
  UIQuizAnswer* currentSelectedQuizAnswer = nullptr;

  // The cancel button was pressed.
  static engine::Event<> OnCancelQuizButtonClicked;

  void ActionOnCancelQuiz();
  void ActionReportQuestion();

  // Whether an answer goes straight on to the next question (no page between questions).
  static bool ShowNextQuestionWithoutResult();
  // The banner advert's shown state as the quiz screen asks for it (the tutorial quiz and an
  // iPad without its switch keep it hidden).
  static void ShowOrHideAdBanner(bool show);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void BindButtons();
  void ResetQuizUI();
  void InitUI();
  void SetCancelButtonLabel(bool skipsOffer);
  void HandleOnQuizStateChanged(QuizController::QuizState state, const QuizQuestionPtr& question);
  void HandleOnQuizCountdownFinished();
  void HandleOnAnswerLoggedIn(UIQuizAnswer* selected);
  void HandleOnFeedbackScreenCallToAction(const UI::FeedbackScreenDataPtr& data);
  void SetNextQuestion(const QuizQuestionPtr& question);
  engine::Routine PlayAnswerValidation(QuizQuestionPtr question);
  void SetQuestionResult(const QuizQuestionPtr& question, bool correctAnswer);
  engine::Routine PlayNextQuestionWithoutResult(QuizQuestionPtr question, bool correctAnswer);
  void SetQuestionImageState(const QuizQuestionPtr& question, QuestionImageState state);
  void FetchClip(const std::string& query, int variations);
  void SetQuizResult();
  void SetAppOffer();
  UI::FeedbackScreenDataPtr CancelQuizData() const;

  engine::Subscriptions subscriptions_;
  engine::Subscriptions buttons_;
};

}  // namespace com::ondrel::Velmora::Quiz
