/*
 * Converts a list's scroll position into the vertical scale and alpha of the currency panel.
 * Scroll events from the lists all reach OnScroll, which asks the derived class for the active
 * list and compares the scrolled percentage with a threshold built from the stored heights.
 * ResetScreen feeds the same path with the top position, so resetting and scrolling share one
 * calculation.
 */
#include "economy/UICurrencyBar.h"

#include <algorithm>

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"

namespace com::ondrel::Velmora::UI {

namespace {
bool Shown(const engine::ScrollRect* view) {
  return view && view->GetGameObject().ActiveInHierarchy();
}
}  // namespace

void UICurrencyBarBase::OnEnable() {
  for (engine::ScrollRect* view : ScrollViews())
    if (view)
      subscriptions_ += view->onValueChanged.Subscribe([this](engine::Vector2 p) { OnScroll(p); });
  subscriptions_ += UIController::OnGameScreenChanged.Subscribe(
      [this](UIController::GameScreen screen, UIController::GameScreenTab tab,
             const UIController::Params&) {
        // Entering this screen with the tab unchanged keeps the panel as it is.
        if (screen == ThisScreen() && tab != UIController::PreviousGameScreenTab()) ResetScreen();
      });
  ResetScreen();
  if (panelCurrency) currencyPanelHeight = panelCurrency->Height();
  if (panelCoinBoostBar) coinBoostBarHeight = panelCoinBoostBar->Height();
}

void UICurrencyBarBase::OnDisable() {
  subscriptions_.Clear();
}

void UICurrencyBarBase::ResetScreen() {
  // A y of 1 is the top of the list, so scrolled is 0 and the panel comes out whole whichever
  // heights are stored. The tab bar can therefore be measured afterwards.
  OnScroll({0, 1});
  engine::RectTransform* tabBar = TabBar();
  tabBarHeight = tabBar ? tabBar->Height() : 0;
}

void UICurrencyBarBase::OnScroll(engine::Vector2 position) {
  engine::ScrollRect* view = ActiveScrollView();
  if (!view || !view->content) return;
  const float contentHeight = view->content->Height();
  auto* viewport = view->GetGameObject().GetComponent<engine::RectTransform>();
  const float viewportHeight = viewport ? viewport->Height() : 0;
  if (contentHeight <= 0) return;
  // The heights become a percentage of the content: 400 in total over a content of 2000 gives 20.
  // At y = 0.9 the list is scrolled by 10, so the share is 0.5 and the panel has half its scale
  // and alpha.
  const float threshold =
      (offsetAdjustment + std::max(tabBarHeight, 0.0f) + coinBoostBarHeight + currencyPanelHeight) *
      100 / contentHeight;
  // Content shorter than its viewport has nothing to scroll and counts as being at the top.
  const float scrolled = contentHeight < viewportHeight ? 0 : (1 - position.y) * 100;
  // Before anything is measured there is no height to scroll away: the panel shows whole.
  if (threshold <= 0) {
    if (panelCurrency) {
      engine::Vector3 scale = panelCurrency->LocalScale();
      scale.y = 1;
      panelCurrency->SetLocalScale(scale);
    }
    if (currencyPanelCanvasGroup) currencyPanelCanvasGroup->alpha = 1;
    return;
  }
  if (threshold <= scrolled) {
    if (currencyPanelCanvasGroup) currencyPanelCanvasGroup->alpha = 0;
    return;
  }
  // The returns above leave a positive threshold larger than scrolled, so the division is valid
  // and the share stays below 1. A y above 1 makes the share negative, and the clamp then holds
  // the scale at 1.
  const float share = scrolled / threshold;
  if (panelCurrency) {
    engine::Vector3 scale = panelCurrency->LocalScale();
    scale.y = std::clamp(1 - share, 0.0f, 1.0f);
    panelCurrency->SetLocalScale(scale);
  }
  if (currencyPanelCanvasGroup) currencyPanelCanvasGroup->alpha = 1 - share;
}

std::vector<engine::ScrollRect*> UIBankCurrencyBar::ScrollViews() const {
  return {verticalScrollRectVouchers, verticalScrollRectBank, verticalScrollRectUpgrades};
}

engine::ScrollRect* UIBankCurrencyBar::ActiveScrollView() const {
  if (Shown(verticalScrollRectVouchers)) return verticalScrollRectVouchers;
  if (Shown(verticalScrollRectBank)) return verticalScrollRectBank;
  // The upgrades list is the fallback without a visibility check, and it may be null, which
  // OnScroll handles.
  return verticalScrollRectUpgrades;
}

void UICurrencyBar::ResetScreen() {
  UICurrencyBarBase::ResetScreen();
  // OnScroll returns early when there is no list or no content, so the alpha is restored here
  // regardless.
  if (currencyPanelCanvasGroup) currencyPanelCanvasGroup->alpha = 1;
}

}  // namespace com::ondrel::Velmora::UI
