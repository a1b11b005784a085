// Press feedback of a button: the element shrinks to minScale and grows back to the scale it
// had when it woke, one leg of `duration` each. A second press restarts from the scale the
// first one reached.
#pragma once

#include "engine/Vector.h"
#include "ui/UITween.h"

namespace com::ondrel::Velmora::UI {

class UIButtonClickScaleTween : public UITween {
 public:
  engine::Vector3 minScale = engine::Vector3::One() * 0.9f;

  void PlayTween() override;

 protected:
  void Awake() override;

 private:
  engine::Vector3 restScale_ = engine::Vector3::One();
};

}  // namespace com::ondrel::Velmora::UI
