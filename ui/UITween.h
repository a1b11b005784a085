// Base of the screen components that animate their own element: each holds at most one running
// tween, killed before every new play and each time the element is enabled. Subclasses slide,
// fade, scale, pulse and give press feedback.
#pragma once

#include "engine/Component.h"
#include "engine/Ease.h"
#include "engine/Tween.h"

namespace engine {
class RectTransform;
}

namespace com::ondrel::Velmora::UI {

class UITween : public engine::Component {
 public:
  static constexpr float kDefaultDuration = 0.3f;

  float duration = kDefaultDuration;
  // Start delay; used by the move tweens only.
  float delay = 0;
  engine::Ease easeType = engine::Tween::DefaultEase;
  bool isStartTweenAtOnEnable = false;
  // Played when this tween completes; used by the move tweens only.
  UITween* followTween = nullptr;

  // Starts (or restarts) the tween.
  virtual void PlayTween();
  // Stops the running tween without completing it; the element stays where it was left.
  virtual void KillTween();

  engine::RectTransform* RectTransform();
  void SetRectTransform(engine::RectTransform* rect) { _rectTransform = rect; }
  const engine::TweenPtr& RunningTween() const { return tween; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  virtual void OnTweenComplete();

  engine::RectTransform* _rectTransform = nullptr;
  engine::TweenPtr tween;
};

}  // namespace com::ondrel::Velmora::UI
