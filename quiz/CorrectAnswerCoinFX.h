// The coin burst on a right answer, played at the tapped button; the boost burst while the coin
// boost runs. A round that earns nothing (empty energy) plays none.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class GameObject;
}
namespace ScriptableObjects::Variables {
class BoolVariable;
}

namespace com::ondrel::Velmora::Quiz {

class UIQuizAnswer;

class CorrectAnswerCoinFX : public engine::Component {
 public:
  // Scene references; each may be missing.
  engine::GameObject* coinFx = nullptr;
  engine::GameObject* coinBoostFx = nullptr;
  ::ScriptableObjects::Variables::BoolVariable* isBoostModeActive = nullptr;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void HandleOnAnswerCorrect(UIQuizAnswer* answer);
  engine::Subscription answerCorrect_;
};

}  // namespace com::ondrel::Velmora::Quiz
