// Pulses its element between startScale and endScale for ever, back and forth.
#pragma once

#include "ui/UIScaleTween.h"

namespace com::ondrel::Velmora::UI {

class UIPulseTween : public UIScaleTween {
 protected:
  void ConfigureLoops(engine::Tween& t) override { t.SetLoops(-1, engine::LoopType::Yoyo); }
};

}  // namespace com::ondrel::Velmora::UI
