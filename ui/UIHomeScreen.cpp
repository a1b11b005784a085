/*
 * Turns the scroll position into the height and opacity of the currency panel, and opens the coin
 * and bank screens. The stored banner, panel and bar heights set how far the player must scroll
 * before the panel is gone. Enabling and each return to the home screen put the panel back to full
 * size and measure the sale banner again.
 */
#include "ui/UIHomeScreen.h"

#include <algorithm>

#include "core/Helpers.h"
#include "economy/SalesController.h"
#include "engine/CanvasGroup.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "engine/Time.h"

namespace com::ondrel::Velmora::UI {

bool UIHomeScreen::IsSaleActive() { return Scripts::SalesController::GetActiveSale() != nullptr; }

void UIHomeScreen::Awake() {
  engine::Time::SetTargetFrameRate(30);
}

void UIHomeScreen::OnEnable() {
  if (verticalScrollRect) {
    subscriptions_ += verticalScrollRect->onValueChanged.Subscribe([this](engine::Vector2 v) { OnScrollValueChanged(v); });
  }
  ResetScreen();
  subscriptions_ += UIController::OnGameScreenChanged.Subscribe(
      [this](UIController::GameScreen screen, UIController::GameScreenTab, const UIController::Params&) {
        if (screen == UIController::GameScreen::HomeScreen) ResetScreen();
      });
  // These two heights are measured once per enable; a later change of layout counts only after the
  // next enable.
  if (panelCurrency) currencyPanelHeight = panelCurrency->Height();
  if (panelCoinBoostBar) coinBoostBarHeight = panelCoinBoostBar->Height();
}

void UIHomeScreen::OnDisable() { subscriptions_.Clear(); }

void UIHomeScreen::ActionOpenCoins() {
  UIController::OpenScreen(UIController::GameScreen::EarnCoins, UIController::GameScreenTab::None, {});
}

void UIHomeScreen::ActionOpenBank() {
  UIController::OpenScreen(UIController::GameScreen::Bank, UIController::GameScreenTab::None, {});
}

void UIHomeScreen::OnScrollValueChanged(engine::Vector2 value) {
  // The normalised y runs from 1 at the top to 0 at the bottom, so y = 0.97 gives 3 percent
  // scrolled.
  const float scrolled = (1 - value.y) * 100;
  const float contentHeight =
      verticalScrollRect && verticalScrollRect->content ? verticalScrollRect->content->Height() : 0;
  const float offset = IsSaleActive() ? offsetAdjustment.y : offsetAdjustment.x;
  // The threshold is a percentage of the content height. With no sale, a panel of 100, a bar of 60
  // and a content of 2000 it is (0 - 40 + 100 + 60) * 100 / 2000 = 6, so the panel is half faded
  // at 3. The test for a positive height avoids a division by zero.
  const float threshold =
      contentHeight > 0
          ? (std::max(saleBannerHeight, 0.0f) + offset + currencyPanelHeight + coinBoostBarHeight) * 100 / contentHeight
          : 0;
  // Without a measurable content or threshold nothing can scroll the panel away: show it whole.
  if (threshold <= 0) {
    if (panelCurrency) {
      engine::Vector3 s = panelCurrency->LocalScale();
      s.y = 1;
      panelCurrency->SetLocalScale(s);
    }
    if (currencyPanelCanvasGroup) currencyPanelCanvasGroup->alpha = 1;
    return;
  }
  if (scrolled < threshold) {
    if (panelCurrency) {
      engine::Vector3 s = panelCurrency->LocalScale();
      s.y = Scripts::Helpers::FXLinear(scrolled, 0, threshold, 1, 0, true);
      panelCurrency->SetLocalScale(s);
    }
    if (currencyPanelCanvasGroup) {
      currencyPanelCanvasGroup->alpha = Scripts::Helpers::FXLinear(scrolled, 0, threshold, 1, 0, false);
    }
  } else if (currencyPanelCanvasGroup) {
    // Past the threshold only the opacity is set; the scale keeps its last value.
    currencyPanelCanvasGroup->alpha = 0;
  }
}

void UIHomeScreen::ResetScreen() {
  // At y = 1 the scrolled share is 0, which shows the full panel whatever banner height is stored;
  // the height taken next counts from the following scroll.
  OnScrollValueChanged({0, 1});
  saleBannerHeight = IsSaleActive() && panelSale ? panelSale->Height() : 0;
}

}  // namespace com::ondrel::Velmora::UI
