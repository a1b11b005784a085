/*
 * Restarts the scale from startScale on each play, after KillTween has run, so that an earlier
 * tween does not pull at the same scale. Without a RectTransform nothing is played.
 */
#include "ui/UIScaleTween.h"

#include "engine/RectTransform.h"
#include "engine/TweenManager.h"

namespace com::ondrel::Velmora::UI {

void UIScaleTween::PlayTween() {
  KillTween();
  engine::RectTransform* rect = RectTransform();
  if (!rect) return;
  rect->SetLocalScale(startScale);
  tween = engine::TweenManager::Scale(rect, endScale, duration);
  tween->SetEase(easeType);
  ConfigureLoops(*tween);
}

void UIScaleTween::OnEnable() {
  KillTween();
  if (isStartTweenAtOnEnable) PlayTween();
  if (engine::RectTransform* rect = RectTransform()) rect->SetLocalScale(startScale);
}

}  // namespace com::ondrel::Velmora::UI
