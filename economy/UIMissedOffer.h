// The hint beside a missed payout offer: with 90 coins or more it urges the player not to miss
// the next payout, below that it counts down quizzes from 20 at 0 coins to 1 at 100.
#pragma once

#include "engine/Component.h"

namespace engine {
class Text;
}

namespace com::ondrel::Velmora {
class Currency;
}

namespace com::ondrel::Velmora::UI {

class UIMissedOffer : public engine::Component {
 public:
  // The shared coin currency when none is wired.
  Currency* coins = nullptr;
  engine::Text* text = nullptr;

 protected:
  void OnEnable() override;
};

}  // namespace com::ondrel::Velmora::UI
