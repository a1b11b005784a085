// Mirrors a shared text into an input field when shown, and every frame while AlwaysUpdate is set.
#pragma once

#include "core/StringVariable.h"
#include "engine/Component.h"

namespace engine {
class InputField;
}

namespace ScriptableObjects::Variables {

class InputFieldReplacer : public engine::Component {
 public:
  engine::InputField* Text = nullptr;
  StringVariable* Variable = nullptr;
  bool AlwaysUpdate = false;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Apply();
};

}  // namespace ScriptableObjects::Variables
