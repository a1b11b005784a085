// The busy spinner's running light: dots that light up in turn every 0.1 s and fade out over
// one second, while the component is enabled.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Vector.h"

namespace engine {
class Image;
}

namespace com::ondrel::Velmora::UI {

class UIWaitingSpinnerAnimation : public engine::Component {
 public:
  std::vector<engine::Image*> dots;
  engine::Color dotColor = engine::Color::White();
  bool isRunning = false;

  void StartAnimation();
  void StopAnimation();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  engine::Routine DotCycle();
  engine::RoutineHandle cycle_;
};

}  // namespace com::ondrel::Velmora::UI
