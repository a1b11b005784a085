// The app's one busy indicator, shown while a blocking request or a web page loads. A single
// flag, not a count: any caller's SetActive(false) hides it.
#pragma once

#include "ui/UIWaitingSpinnerAnimation.h"

namespace engine {
class GameObject;
}

namespace com::ondrel::Velmora::UI {

class UIWaitingSpinner : public UIWaitingSpinnerAnimation {
 public:
  static UIWaitingSpinner* Instance;
  engine::GameObject* background = nullptr;

  void SetActive(bool isActive);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace com::ondrel::Velmora::UI
