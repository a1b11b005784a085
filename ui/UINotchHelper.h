// Keeps an element clear of the notch of notched phones: when it wakes on such a screen it
// moves its layout rectangle's y by the top or bottom offset, by its pivot. HasNotch() is the
// test every notch-aware widget and the reward banner use.
#pragma once

#include "engine/Component.h"

namespace com::ondrel::Scripts {

class UINotchHelper : public engine::Component {
 public:
  bool isIncrementalOffset = false;
  float offsetFactor = 1;  // scales the bottom offset only
  int offsetTop = -44;
  int offsetBottom = 44;

  // True only on iOS with a screen of exactly 1125 x 2436 pixels.
  static bool HasNotch();

 protected:
  void Awake() override;
};

}  // namespace com::ondrel::Scripts
