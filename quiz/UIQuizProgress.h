// The quiz screen's remaining-questions line and fill bar. It follows the round by itself: the
// full count when the round is built, one less after each answer, the result line at the end.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace com::ondrel::Velmora::Quiz {

class UIQuizProgress : public engine::Component {
 public:
  // Scene references; each may be missing.
  engine::Text* descriptionText = nullptr;
  engine::Image* progressFillBarImage = nullptr;

  int totalQuizQuestionCount = 0;

  void Init(int questionsCount);
  // questionIndex: the questions asked so far.
  void SetProgress(int questionIndex);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscription stateChanged_;
};

}  // namespace com::ondrel::Velmora::Quiz
