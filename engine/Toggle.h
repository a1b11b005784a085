// An on/off switch; a tap flips it and reports the new value.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {

class Toggle : public Component {
 public:
  bool interactable = true;
  Event<bool> onValueChanged;

  bool IsOn() const { return isOn_; }
  // Sets the value and reports a change.
  void SetIsOn(bool on);
  // Sets the value without reporting it.
  void SetIsOnWithoutNotify(bool on) { isOn_ = on; }
  bool IsTappable() const;
  bool Tap();

 private:
  bool isOn_ = false;
};

}  // namespace engine
