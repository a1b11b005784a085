// The result panel of a finished round: the coins the server granted, the play time and the
// right and wrong answer counts. Its close button ends the round on the quiz screen.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "quiz/QuizResult.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace com::ondrel::Velmora::Quiz {

class UIQuizResult : public engine::Component {
 public:
  // Scene references; each may be missing.
  engine::Text* rewardText = nullptr;
  engine::Text* playTimeText = nullptr;
  engine::Text* correctAnswerAmountText = nullptr;
  engine::Text* wrongAnswerAmountText = nullptr;
  // Says why a round played without energy earned nothing; shown only for such a round.
  engine::Text* noEnergyText = nullptr;
  // The close button; where it leads is its own navigation.
  engine::Button* closeButton = nullptr;

  // The player closed the result panel.
  static engine::Event<> OnQuizClosed;

  void SetQuizResult(const QuizResult& result);
  // Only when someone listens: the interstitial the tuning asks for, then OnQuizClosed.
  void ActionOnCloseQuiz();
  // The translation of answerString with "[value]" := amount and "[question]" := the singular
  // for exactly one, the plural otherwise.
  static std::string GetAnswerString(int amount, const std::string& answerString);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void BindButton();
  engine::Subscription tap_;
};

}  // namespace com::ondrel::Velmora::Quiz
