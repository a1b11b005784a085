// The quiz screen's question text and its category title; slides out once the verdict is in.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class Text;
}
namespace com::ondrel::Velmora::UI {
class UIMoveOutTween;
}

namespace com::ondrel::Velmora::Quiz {

class UIQuizQuestion : public engine::Component {
 public:
  // Scene references; each may be missing.
  engine::Text* questionText = nullptr;
  engine::Text* questionCategory = nullptr;
  UI::UIMoveOutTween* moveOutTween = nullptr;

  void SetQuestionText(const std::string& text);
  void SetLocalizedQuestionTitle(const std::string& title);
  void MoveOut();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscription stateChanged_;
};

}  // namespace com::ondrel::Velmora::Quiz
