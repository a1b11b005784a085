/*
 * Switches the content, canvas and raycaster on and off as navigation events arrive while the
 * component is enabled. An event for gameScreenType leads to Show, which cancels a fade under way;
 * other events lead to Hide, at once or when the alpha tween completes. The shared state is fade_,
 * set from the start of a fade until it completes or Show drops it.
 */
#include "ui/UIScreen.h"

#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/GraphicRaycaster.h"
#include "engine/TweenManager.h"

namespace com::ondrel::Velmora::UI {

void UIScreen::Awake() {
  if (!canvas) canvas = GetComponent<engine::Canvas>();
  if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
  if (!graphicRaycaster) graphicRaycaster = GetComponent<engine::GraphicRaycaster>();
}

void UIScreen::OnEnable() {
  subscriptions_ += UIController::OnGameScreenChanged.Subscribe(
      [this](UIController::GameScreen screen, UIController::GameScreenTab, const UIController::Params&) {
        HandleOnGameScreenChanged(screen);
      });
}

void UIScreen::OnDisable() { subscriptions_.Clear(); }

void UIScreen::Show() {
  // A screen comes back fully opaque, whether it is still fading out or faded out before.
  if (fade_) {
    // Left running, the tween would go on lowering alpha and its completion would hide the screen
    // just shown.
    fade_->Kill();
    fade_.reset();
  }
  if (canvasGroup) canvasGroup->alpha = 1;
  if (content) content->SetActive(true);
  if (canvas) canvas->SetEnabled(true);
  if (graphicRaycaster) graphicRaycaster->SetEnabled(true);
}

void UIScreen::Hide() {
  if (content) content->SetActive(false);
  if (canvas) canvas->SetEnabled(false);
  if (graphicRaycaster) graphicRaycaster->SetEnabled(false);
}

void UIScreen::HandleOnGameScreenChanged(UIController::GameScreen screen) {
  if (screen == gameScreenType) {
    Show();
    return;
  }
  if (!canvasGroup || isEnergySaveMode) {
    Hide();
    return;
  }
  // A further change to another screen must not restart the 0.75 seconds.
  if (fade_ && fade_->IsActive()) return;  // already on its way out
  fade_ = engine::TweenManager::ToAlpha(canvasGroup, 0, kFadeOutSeconds);
  fade_->OnComplete([this] {
    fade_.reset();
    Hide();
  });
}

}  // namespace com::ondrel::Velmora::UI
