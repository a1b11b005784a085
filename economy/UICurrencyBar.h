// The currency panel that shrinks and fades away as the player scrolls a long list down, and
// comes back whole on the way up: the bank screen's version follows whichever of its three tab
// lists is shown, the general one follows one list on its own screen.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Vector.h"
#include "ui/UIController.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace com::ondrel::Velmora::UI {

class UICurrencyBarBase : public engine::Component {
 public:
  engine::RectTransform* panelCoinBoostBar = nullptr;
  engine::RectTransform* panelCurrency = nullptr;
  engine::CanvasGroup* currencyPanelCanvasGroup = nullptr;
  float offsetAdjustment = 0;
  float coinBoostBarHeight = 0;
  float tabBarHeight = 0;
  float currencyPanelHeight = 0;

  // Shows the panel whole for the top of the list and measures the tab bar again.
  virtual void ResetScreen();

 protected:
  void OnEnable() override;
  void OnDisable() override;

  virtual std::vector<engine::ScrollRect*> ScrollViews() const = 0;
  // The list whose scrolling moves the panel now.
  virtual engine::ScrollRect* ActiveScrollView() const = 0;
  virtual engine::RectTransform* TabBar() const = 0;
  virtual UIController::GameScreen ThisScreen() const = 0;
  void OnScroll(engine::Vector2 position);

 private:
  engine::Subscriptions subscriptions_;
};

class UIBankCurrencyBar : public UICurrencyBarBase {
 public:
  engine::RectTransform* panelTabBar = nullptr;
  engine::ScrollRect* verticalScrollRectVouchers = nullptr;
  engine::ScrollRect* verticalScrollRectBank = nullptr;
  engine::ScrollRect* verticalScrollRectUpgrades = nullptr;

 protected:
  std::vector<engine::ScrollRect*> ScrollViews() const override;
  engine::ScrollRect* ActiveScrollView() const override;
  engine::RectTransform* TabBar() const override { return panelTabBar; }
  UIController::GameScreen ThisScreen() const override { return UIController::GameScreen::Bank; }
};

class UICurrencyBar : public UICurrencyBarBase {
 public:
  engine::RectTransform* panelOptionalTabBar = nullptr;
  engine::ScrollRect* verticalScrollRect = nullptr;
  UIController::GameScreen thisGameScreen = UIController::GameScreen::None;
  UIController::GameScreenTab thisGameScreenTab = UIController::GameScreenTab::None;

  void ResetScreen() override;

 protected:
  std::vector<engine::ScrollRect*> ScrollViews() const override { return {verticalScrollRect}; }
  engine::ScrollRect* ActiveScrollView() const override { return verticalScrollRect; }
  engine::RectTransform* TabBar() const override { return panelOptionalTabBar; }
  UIController::GameScreen ThisScreen() const override { return thisGameScreen; }
};

}  // namespace com::ondrel::Velmora::UI
