#include "ui/UITween.h"

#include "engine/RectTransform.h"

namespace com::ondrel::Velmora::UI {

engine::RectTransform* UITween::RectTransform() {
  if (!_rectTransform) _rectTransform = GetComponent<engine::RectTransform>();
  return _rectTransform;
}

void UITween::Awake() { _rectTransform = GetComponent<engine::RectTransform>(); }

void UITween::OnEnable() {
  KillTween();
  if (isStartTweenAtOnEnable) PlayTween();
}

// A hidden element's animation ends with it (a pulse would otherwise run for ever).
void UITween::OnDisable() { KillTween(); }

void UITween::OnDestroy() { KillTween(); }

void UITween::PlayTween() { KillTween(); }

void UITween::KillTween() {
  if (tween) {
    tween->Kill();
    tween.reset();
  }
}

void UITween::OnTweenComplete() {
  KillTween();
  if (followTween) followTween->PlayTween();
}

}  // namespace com::ondrel::Velmora::UI
