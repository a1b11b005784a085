// Mirrors a shared value object's text form into a label when shown, and every frame while
// AlwaysUpdate is set.
#pragma once

#include <string>
#include <variant>

#include "core/BoolVariable.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "core/StringVariable.h"
#include "engine/Component.h"

namespace engine {
class Text;
}

namespace ScriptableObjects::Variables {

class TextReplacer : public engine::Component {
 public:
  using AnyVariable =
      std::variant<std::monostate, BoolVariable*, IntVariable*, FloatVariable*, StringVariable*>;

  engine::Text* Text = nullptr;
  AnyVariable Variable;
  bool AlwaysUpdate = false;

  // The value object's text form; empty without one.
  static std::string TextOf(const AnyVariable& variable);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Apply();
};

}  // namespace ScriptableObjects::Variables
