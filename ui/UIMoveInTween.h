// Slides its element in from off screen to the place it was authored at, each time it is
// enabled (when it starts on enable) or when played.
#pragma once

#include "ui/UIMoveTween.h"

namespace com::ondrel::Velmora::UI {

class UIMoveInTween : public UIMoveTween {
 public:
  void SetTweenPositions() override;

 protected:
  void Awake() override;
  void OnEnable() override;
};

}  // namespace com::ondrel::Velmora::UI
