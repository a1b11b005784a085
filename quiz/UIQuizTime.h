// The quiz-time screen's energy hint, and the one follow-up dialog a player gets on coming back
// to it: the influencer campaign's finish dialog, the empty-energy offer, the push prompt or the
// rating prompt.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class GameObject;
}
namespace com::ondrel::Velmora {
class Currency;
}

namespace com::ondrel::Velmora::Quiz {

class UIQuizTime : public engine::Component {
 public:
  // Scene references: the energy currency (the shared one unless the scene sets another) and
  // the hint shown while it is empty.
  Velmora::Currency* energy = nullptr;
  engine::GameObject* notEnoughEnergyInfoGo = nullptr;

  void UpdateNotEnoughEnergyInfo();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void HandleOnQuizTimeOpened();
  bool TryOpenInfluencerQuizFinished();
  Velmora::Currency& Energy() const;

  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora::Quiz
