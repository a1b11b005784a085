// Raises authored reactions once when the component starts and each time it is enabled.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

namespace ScriptableObjects::Variables {

class LifecycleEventRaiser : public engine::Component {
 public:
  engine::Event<> OnStartEvent;
  engine::Event<> OnEnableEvent;

 protected:
  void Start() override { OnStartEvent.Raise(); }
  void OnEnable() override { OnEnableEvent.Raise(); }
};

}  // namespace ScriptableObjects::Variables
