// The strip of successful quizzers on the profile: each entry opens the quizzer dialog.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace com::ondrel::Velmora::UI {

class UISuccessfulQuizzer : public engine::Component {
 public:
  engine::GameObject* content = nullptr;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OpenQuizzer();

  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora::UI
