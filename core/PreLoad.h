// The boot scene's loader: sets the frame rate, loads the main scene in the background and lets
// it appear no earlier than 1.6 s after the boot scene started.
#pragma once

#include "engine/Component.h"

class PreLoad : public engine::Component {
 public:
  static constexpr const char* MainSceneName = "Scenes/MainScene";
  static constexpr double MinimumBootSeconds = 1.6;

  engine::Routine LoadAsyncMainScene();

 protected:
  void Start() override;
};
