// Fades its element's drawable from startFade to endFade.
#pragma once

#include "ui/UITween.h"

namespace engine {
class Graphic;
}

namespace com::ondrel::Velmora::UI {

class UIFadeTween : public UITween {
 public:
  float startFade = 0;
  float endFade = 1;
  engine::Graphic* graphic = nullptr;

  void PlayTween() override;

 protected:
  void Awake() override;
};

}  // namespace com::ondrel::Velmora::UI
