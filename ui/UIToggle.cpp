/*
 * Keeps the on/off state and moves the visuals to match it. Taps and SetIsEnabled take the
 * animated path, which ends by raising the event; SetToggleInitState takes the immediate path,
 * which raises nothing, so showing a stored setting does not apply it again.
 */
#include "ui/UIToggle.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Statics.h"
#include "engine/TweenManager.h"

namespace com::ondrel::Velmora::UI {

engine::Event<bool, UISettingsButton::Action> UIToggle::OnToggleStateChanged;

namespace {
// The event is static and outlives its switches, so clearing it is registered with
// engine::Statics.
const bool registered = engine::Statics::Register([] { UIToggle::OnToggleStateChanged.Clear(); });
}  // namespace

void UIToggle::Awake() {
  (void)registered;
  if (!button) button = GetComponent<engine::Button>();
}

void UIToggle::OnEnable() {
  if (button) tap_ = button->onClick.Subscribe([this] { ActionOnToggleSelected(); });
}

void UIToggle::OnDisable() { tap_.Reset(); }

void UIToggle::SetIsEnabled(bool isEnabled) {
  if (isEnabled == isEnabled_) return;
  isEnabled_ = isEnabled;
  SetVisualButton(true);
}

void UIToggle::ActionOnToggleSelected() {
  // A tap during the slide would start a second one on the same knob.
  if (isAnimated_) return;
  isEnabled_ = !isEnabled_;
  SetVisualButton(true);
}

void UIToggle::SetToggleInitState(bool isOn) {
  if (isOn == isEnabled_) return;
  isEnabled_ = isOn;
  SetVisualButton(false);
}

void UIToggle::SetVisualButton(bool withAnimation) {
  const engine::Color color = isEnabled_ ? onColor : offColor;
  const float knobX = isEnabled_ ? knobOnPosLocalX : knobOffPosLocalX;
  if (!withAnimation) {
    if (backgroundImage) backgroundImage->color = color;
    if (knobImageTransform) {
      engine::Vector3 p = knobImageTransform->LocalPosition();
      p.x = knobX;
      knobImageTransform->SetLocalPosition(p);
    }
    return;
  }
  isAnimated_ = true;
  if (backgroundImage) engine::TweenManager::ToColor(backgroundImage, color, animationDuration);
  auto finish = [this] {
    // Lowered before the event, so subscribers already find IsAnimated() false.
    isAnimated_ = false;
    OnToggleStateChanged.Raise(isEnabled_, toggleAction);
  };
  // Without a knob there is no slide whose end could report, so the event is raised at once,
  // without waiting for the background tint.
  if (!knobImageTransform) {
    finish();
    return;
  }
  engine::TweenManager::LocalMoveX(knobImageTransform, knobX, animationDuration)->OnComplete(finish);
}

}  // namespace com::ondrel::Velmora::UI
