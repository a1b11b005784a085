// Saves battery: lowers the engine's target frame rate one second after the player goes idle and
// raises it to 60 the moment something moves (a touch, a quiz step, a reward banner). During the
// first-run tutorial it never lowers the rate.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"

namespace ScriptableObjects::Variables {
class BoolVariable;
}

class FPSLimiter : public engine::Component {
 public:
  static constexpr int UnlimitedFrameRate = 60;

  // The idle rates, replaced by the tuning values whenever they are applied.
  int limitFrameRate = 30;
  int energySaveModeFrameRate = 15;
  // The energy-save flag; the shared one unless the scene sets another.
  ScriptableObjects::Variables::BoolVariable* isEnergySaveMode = nullptr;

  // 60 at once, and any pending drop is cancelled.
  void UnLimitFrameRate();
  // (Re)arms the drop to the idle rate one second from now; ignored during the tutorial.
  void LimitFrameRate();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  engine::Routine LimitFrameRateTask();

  engine::RoutineHandle limitTask_;
  engine::Subscriptions subscriptions_;
};
