// Counts taps on a button in analytics: each tap logs the event named after the screen with
// the button's name as "ButtonClick".
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class Button;
}

namespace com::ondrel::Velmora::UI {

class UIButtonTracking : public engine::Component {
 public:
  std::string screenName;
  std::string buttonName;
  engine::Button* button = nullptr;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscription tap_;
};

}  // namespace com::ondrel::Velmora::UI
