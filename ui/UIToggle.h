// The animated on/off switch of the settings screen: a tinted background and a knob that slides
// between two positions. A tap flips it; when the animation has finished the switch tells
// everyone its new state and the setting it stands for.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Vector.h"
#include "ui/UISettingsButton.h"

namespace engine {
class Button;
class Image;
class RectTransform;
}  // namespace engine

namespace com::ondrel::Velmora::UI {

class UIToggle : public engine::Component {
 public:
  UISettingsButton::Action toggleAction = UISettingsButton::Action::None;
  engine::Image* backgroundImage = nullptr;
  engine::RectTransform* knobImageTransform = nullptr;
  engine::Color offColor;
  engine::Color onColor;
  float knobOffPosLocalX = -150;
  float knobOnPosLocalX = -50;
  float animationDuration = 0.5f;
  // The switch's tap; taken from the switch's own object when not wired.
  engine::Button* button = nullptr;

  // (new state, the setting) when an animated change has finished.
  static engine::Event<bool, UISettingsButton::Action> OnToggleStateChanged;

  bool IsEnabled() const { return isEnabled_; }
  // A different value is stored and shown animated; the same value does nothing.
  void SetIsEnabled(bool isEnabled);
  bool IsAnimated() const { return isAnimated_; }

  // The tap: ignored while animating, otherwise flips the state animated.
  void ActionOnToggleSelected();
  // A different value is stored and shown at once, without the event.
  void SetToggleInitState(bool isOn);
  void SetVisualButton(bool withAnimation);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool isAnimated_ = false;
  bool isEnabled_ = false;
  engine::Subscription tap_;
};

}  // namespace com::ondrel::Velmora::UI
