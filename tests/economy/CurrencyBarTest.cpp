// The collapsing currency panel: it shrinks and fades with the scrolled share of the shown list
// until the panel's own height is scrolled past, never moves for a list shorter than its view,
// and comes back whole when the bank screen is entered on another tab.
#include <gtest/gtest.h>

#include "economy/UICurrencyBar.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "tests/support/TestApp.h"
#include "ui/UIController.h"

namespace {

using namespace com::ondrel::Velmora::UI;
using GS = UIController::GameScreen;
using Tab = UIController::GameScreenTab;

class CurrencyBarTest : public testing_support::EngineTest {
 protected:
  engine::ScrollRect& List(const char* name, float content, float viewport) {
    auto& o = SceneRef().CreateGameObject(name);
    o.AddComponent<engine::RectTransform>().SetHeight(viewport);
    auto& list = o.AddComponent<engine::ScrollRect>();
    auto& c = o.CreateChild("Content").AddComponent<engine::RectTransform>();
    c.SetHeight(content);
    list.content = &c;
    return list;
  }
  engine::RectTransform& Rect(const char* name, float height) {
    auto& r = SceneRef().CreateGameObject(name).AddComponent<engine::RectTransform>();
    r.SetHeight(height);
    return r;
  }
};

TEST_F(CurrencyBarTest, BankPanelFollowsTheShownTabsList) {
  SceneRef().CreateGameObject("Nav").AddComponent<UIController>();
  auto& bankList = List("Bank", 1000, 500);
  auto& vouchers = List("Vouchers", 400, 500);  // shorter than its view
  vouchers.GetGameObject().SetActive(false);
  auto& upgrades = List("Upgrades", 1000, 500);
  upgrades.GetGameObject().SetActive(false);
  auto& o = SceneRef().CreateGameObject("Bar");
  o.SetActive(false);
  auto& bar = o.AddComponent<UIBankCurrencyBar>();
  bar.panelCurrency = &Rect("Currency", 100);
  bar.panelCoinBoostBar = &Rect("Boost", 50);
  bar.panelTabBar = &Rect("Tabs", 50);
  bar.currencyPanelCanvasGroup =
      &bar.panelCurrency->GetGameObject().AddComponent<engine::CanvasGroup>();
  bar.verticalScrollRectBank = &bankList;
  bar.verticalScrollRectVouchers = &vouchers;
  bar.verticalScrollRectUpgrades = &upgrades;
  o.SetActive(true);
  EXPECT_FLOAT_EQ(bar.currencyPanelHeight, 100);
  EXPECT_FLOAT_EQ(bar.tabBarHeight, 50);

  // The panel's 200 units are 20 % of the bank list.
  struct Case {
    float y, scale, alpha;
  } cases[] = {{1, 1, 1},        {0.95f, 0.75f, 0.75f}, {0.9f, 0.5f, 0.5f},
               {0.75f, 0.5f, 0}, {0.5f, 0.5f, 0},       {1, 1, 1}};
  for (const auto& c : cases) {
    bankList.SetVerticalNormalizedPosition(c.y);
    EXPECT_NEAR(bar.panelCurrency->LocalScale().y, c.scale, 1e-4) << c.y;
    EXPECT_NEAR(bar.currencyPanelCanvasGroup->alpha, c.alpha, 1e-4) << c.y;
  }

  // The vouchers list, shown now, is too short to scroll the panel away.
  bankList.GetGameObject().SetActive(false);
  vouchers.GetGameObject().SetActive(true);
  vouchers.SetVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(bar.currencyPanelCanvasGroup->alpha, 1);

  // Entering the bank on another tab than before resets the panel; another screen does not.
  bankList.GetGameObject().SetActive(true);
  vouchers.GetGameObject().SetActive(false);
  bankList.SetVerticalNormalizedPosition(0.5f);
  ASSERT_FLOAT_EQ(bar.currencyPanelCanvasGroup->alpha, 0);
  UIController::OpenScreen(GS::HomeScreen);
  EXPECT_FLOAT_EQ(bar.currencyPanelCanvasGroup->alpha, 0);
  UIController::OpenScreen(GS::Bank, Tab::Bank_Bank);
  EXPECT_FLOAT_EQ(bar.currencyPanelCanvasGroup->alpha, 1);
  EXPECT_FLOAT_EQ(bar.panelCurrency->LocalScale().y, 1);
}

}  // namespace
