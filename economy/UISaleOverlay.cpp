/*
 * Keeps its own copy of the active sale and redraws the ribbon from it. Enabling subscribes to the
 * clock tick and to screen changes, takes the sale and draws once; from then on each tick
 * recomputes the time left. UpdateSaleBanner decides from the sale and SetVisible lets
 * IsVisibleHere veto the result. Disabling drops both subscriptions, so ticks and screen changes
 * no longer redraw.
 */
#include "economy/UISaleOverlay.h"

#include "core/Helpers.h"
#include "core/TimeController.h"
#include "economy/SalesController.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "ui/SpriteAtlasController.h"

namespace com::ondrel::Velmora::UI {

void UISaleOverlay::OnEnable() {
  subscriptions_ += TimeController::OnTickAction.Subscribe([this] {
    // A sale looked for before the clock knew the time is looked for again once it does.
    if (takenFromUnsetClock_ && TimeController::IsClockSet()) TakeActiveSale();
    UpdateSaleBanner();
  });
  subscriptions_ += UIController::OnGameScreenChanged.Subscribe(
      [this](UIController::GameScreen, UIController::GameScreenTab, const UIController::Params&) {
        // Without an excluded screen or tab a screen change cannot alter the outcome, so the
        // redraw is left to the tick.
        if (activeSale_ && (excludedGameScreen != UIController::GameScreen::None ||
                            excludedGameScreenTab != UIController::GameScreenTab::None))
          UpdateSaleBanner();
      });
  TakeActiveSale();
  UpdateSaleBanner();
}

void UISaleOverlay::TakeActiveSale() {
  // Makes the tick handler repeat the lookup once the clock is set; that repeat clears the flag
  // again.
  takenFromUnsetClock_ = !TimeController::IsClockSet();
  const Sale* sale = Scripts::SalesController::GetActiveSale();
  if (sale)
    activeSale_ = *sale;
  else
    activeSale_.reset();
}

void UISaleOverlay::OnDisable() { subscriptions_.Clear(); }

void UISaleOverlay::UpdateSaleBanner() {
  if (!activeSale_) {
    SetVisible(false);
    return;
  }
  timeLeftInSale_ = activeSale_->GetTimeLeftInSale();
  // The copy outlives the sale, so its end is noticed here, while activeSale_ stays filled.
  if (timeLeftInSale_.TotalSeconds() <= 0) {
    SetVisible(false);
    return;
  }
  if (bannerText) bannerText->text = Scripts::Helpers::GetLocalizedString(activeSale_->SaleNavButtonLocaKey);
  if (bannerImage) {
    if (isTabBanner)
      bannerImage->color = activeSale_->SaleBannerColor;
    else
      bannerImage->sprite = ::SpriteAtlasController::GetAtlasSprite(activeSale_->SaleNavButtonSpriteName);
  }
  // SetVisible comes first in the condition so that the ribbon is switched on even without a timer
  // text.
  if (SetVisible(true) && timerText) timerText->text = Scripts::Helpers::GetTimerString(timeLeftInSale_, true);
}

bool UISaleOverlay::SetVisible(bool isVisible) {
  const bool visible = isVisible && IsVisibleHere();
  if (timerText) timerText->GetGameObject().SetActive(visible);
  if (bannerGo) bannerGo->SetActive(visible);
  return visible;
}

bool UISaleOverlay::IsVisibleHere() const {
  // With a type required, having no sale counts as a mismatch.
  if (exclusiveForSale != Sale::Type::None && (!activeSale_ || activeSale_->SaleType != exclusiveForSale))
    return false;
  if (excludedGameScreen != UIController::GameScreen::None && excludedGameScreen == UIController::CurrentGameScreen())
    return false;
  if (excludedGameScreenTab != UIController::GameScreenTab::None &&
      excludedGameScreenTab == UIController::CurrentGameScreenTab())
    return false;
  return true;
}

}  // namespace com::ondrel::Velmora::UI
