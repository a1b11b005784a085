// Slides its element from where it is now to off screen, optionally deactivating it at the end.
#pragma once

#include "ui/UIMoveTween.h"

namespace com::ondrel::Velmora::UI {

class UIMoveOutTween : public UIMoveTween {
 public:
  bool isDeactivateAfterComplete = false;

  void PlayTween() override;
  void SetTweenPositions() override;

 protected:
  void OnTweenComplete() override;
};

}  // namespace com::ondrel::Velmora::UI
