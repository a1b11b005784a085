/*
 * Restarts the fade on each play: kills the running tween, sets alpha to startFade, then eases it
 * to endFade.
 */
#include "ui/UIFadeTween.h"

#include "engine/Graphic.h"
#include "engine/TweenManager.h"

namespace com::ondrel::Velmora::UI {

void UIFadeTween::Awake() {
  UITween::Awake();
  graphic = GetComponent<engine::Graphic>();
}

void UIFadeTween::PlayTween() {
  KillTween();
  if (!graphic) return;
  graphic->color.a = startFade;
  tween = engine::TweenManager::ToAlpha(graphic, endFade, duration);
  tween->SetEase(easeType);
}

}  // namespace com::ondrel::Velmora::UI
