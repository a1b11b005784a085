// The 3-2-1 countdown before a round's first question. It shows nothing for a second, then 3,
// 2 and 1 for a second each, and then starts the round as soon as its questions have arrived,
// spinning while they have not.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Vector.h"

namespace engine {
class Text;
}
namespace com::ondrel::Velmora::UI {
class UIWaitingSpinnerAnimation;
class UIFadeTween;
class UIMoveOutTween;
class UIScaleTween;
}  // namespace com::ondrel::Velmora::UI

namespace com::ondrel::Velmora::Quiz {

class UIQuizCountdown : public engine::Component {
 public:
  // Scene references; each may be missing.
  engine::Text* countdownText = nullptr;
  UI::UIWaitingSpinnerAnimation* waitingSpinnerAnimation = nullptr;
  UI::UIMoveOutTween* moveOutTween = nullptr;
  UI::UIScaleTween* scaleTween = nullptr;
  UI::UIFadeTween* fadeTween = nullptr;

  // The countdown is over and the round's questions are there.
  static engine::Event<> OnQuizCountdownFinished;

  // The number shown now; 0 once the countdown has run down.
  int Counter() const { return counter_; }

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  engine::Routine StartCountdown();
  void SetTextScale(float scale);
  void SetSpinner(bool isRunning);

  engine::Color spawnTextColor_ = engine::Color::White();
  int counter_ = 0;
};

}  // namespace com::ondrel::Velmora::Quiz
