// Copies a shared number into an animation controller's float parameter every frame.
#pragma once

#include <string>

#include "engine/Component.h"

namespace engine {
class Animator;
}

namespace ScriptableObjects::Variables {

class FloatVariable;

class AnimatorParameterSetter : public engine::Component {
 public:
  FloatVariable* Variable = nullptr;
  engine::Animator* Animator = nullptr;
  std::string ParameterName;
  int parameterHash = 0;

  // Sets ParameterName and the hash the controller knows it by.
  void SetParameterName(const std::string& name);

 protected:
  void Update() override;
};

}  // namespace ScriptableObjects::Variables
