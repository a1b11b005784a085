// Scales its element from startScale to endScale once; enabling it snaps it to startScale.
#pragma once

#include "engine/Vector.h"
#include "ui/UITween.h"

namespace com::ondrel::Velmora::UI {

class UIScaleTween : public UITween {
 public:
  engine::Vector3 startScale = engine::Vector3::One();
  engine::Vector3 endScale = engine::Vector3::One();

  void PlayTween() override;

 protected:
  void OnEnable() override;
  // Loops of the scale tween: 1 leg here, for ever back and forth for the pulse.
  virtual void ConfigureLoops(engine::Tween&) {}
};

}  // namespace com::ondrel::Velmora::UI
