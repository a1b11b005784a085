// A help button: each tap opens the support address of the tuning values.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class Button;
}

namespace com::ondrel::Velmora::UI {

class UIHelpButton : public engine::Component {
 public:
  engine::Button* button = nullptr;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscription tap_;
};

}  // namespace com::ondrel::Velmora::UI
