/*
 * Plays two chained tweens whenever the component is enabled: first the canvas group's alpha,
 * then, from that tween's completion callback, the bar's fill.
 */
#include "economy/UICoinFillBarIntro.h"

#include "core/BoolVariable.h"
#include "economy/UICoinFillBar.h"
#include "engine/CanvasGroup.h"
#include "engine/TweenManager.h"
#include "quiz/UserExperienceController.h"

namespace com::ondrel::Velmora::UI {

void UICoinFillBarIntro::Awake() {
  if (!isBoostActive)
    isBoostActive = &::ScriptableObjects::Variables::BoolVariable::GetShared(
        Tutorial::UserExperienceController::BoostModeName);
}

void UICoinFillBarIntro::OnEnable() {
  if (!uiCoinFillBar || !uiCoinFillBarCanvasGroup) return;
  uiCoinFillBarCanvasGroup->alpha = 0;
  uiCoinFillBar->IsBoostActive = isBoostActive->Value;
  uiCoinFillBar->SetEnabled(true);
  uiCoinFillBar->SetFillAmount(0);
  UICoinFillBar* bar = uiCoinFillBar;
  auto* boost = isBoostActive;
  engine::TweenManager::ToAlpha(uiCoinFillBarCanvasGroup, 1, 0.5)->SetDelay(1).OnComplete([bar, boost] {
    // The flag is read again because 1.5 seconds have passed since OnEnable, and it may have
    // changed meanwhile.
    bar->IsBoostActive = boost->Value;
    // The fill starts 2.5 seconds after enabling (1 delay, 0.5 fade, 1 delay) and takes 2 more.
    engine::TweenManager::ToFloat(
        bar, [bar] { return bar->FillAmount(); }, [bar](float v) { bar->SetFillAmount(v); }, 1, 2.0)
        ->SetEase(engine::Ease::OutQuint)
        .SetDelay(1);
  });
}

}  // namespace com::ondrel::Velmora::UI
