// The home screen's collapsing currency panel: scrolling down shrinks and fades the panel
// until the sale banner, the panel and the coin-boost bar have scrolled away. Also the home
// screen's coin and bank buttons.
#pragma once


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

class UIHomeScreen : public engine::Component {
 public:
  engine::RectTransform* panelCoinBoostBar = nullptr;
  engine::RectTransform* panelCurrency = nullptr;
  engine::CanvasGroup* currencyPanelCanvasGroup = nullptr;
  engine::RectTransform* panelSale = nullptr;
  engine::ScrollRect* verticalScrollRect = nullptr;
  engine::Vector2 offsetAdjustment{-40, -170};
  float saleBannerHeight = 0;
  float currencyPanelHeight = 0;
  float coinBoostBarHeight = 0;

  void ActionOpenCoins();
  void ActionOpenBank();
  void ResetScreen();
  // The scroll rule for a normalised scroll position (y = 1 at the top).
  void OnScrollValueChanged(engine::Vector2 value);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  static bool IsSaleActive();
  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora::UI
