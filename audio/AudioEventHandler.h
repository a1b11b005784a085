// Turns the game's events into sounds: the quiz's states and answers, dialogs opening, being
// confirmed and closing, and the reward banner showing and hiding. It only asks the audio
// service for sounds and changes nothing in what it hears about.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "quiz/QuizController.h"
#include "ui/FeedbackScreenData.h"

namespace ScriptableObjects::Variables {
class BoolVariable;
}

namespace com::ondrel::Velmora::Quiz {
class UIQuizAnswer;
}

namespace com::ondrel::Velmora::Audio {

class AudioEventHandler : public engine::Component {
 public:
  ::ScriptableObjects::Variables::BoolVariable* isBoostModeActive = nullptr;
  float countdownDelayInSec = 1.4f;
  float questionsInDelay = 2.0f;
  float questionsOutDelay = 0.0f;
  float coinAddedDelay = 1.0f;

  int CorrectAnswerCount() const { return correctAnswerCount_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void HandleOnQuizStateChanged(Quiz::QuizController::QuizState state);
  void HandleOnAnswerCorrect();
  void HandleOnAnswerWrong();
  void HandleOnFeedbackScreenOpened(const UI::FeedbackScreenDataPtr& data);
  void HandleOnPopupClosed();
  void HandleOnNotificationStatusChanged(bool isShown);

  int correctAnswerCount_ = 0;
  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora::Audio
