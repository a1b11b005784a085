// A picture that always shows the logo of the highest robo upgrade owned: drawn when enabled and
// again on every upgrade change while enabled.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class Image;
}

namespace com::ondrel::Velmora::UI {

class UISetRoboImage : public engine::Component {
 public:
  // The picture on the widget's own object unless set before it wakes.
  engine::Image* image = nullptr;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Draw();

  engine::Subscription upgradeChanged_;
};

}  // namespace com::ondrel::Velmora::UI
