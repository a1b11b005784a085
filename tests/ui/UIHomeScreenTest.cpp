/*
 * Checks two pieces of home screen layout. The currency panel fades and shrinks as the scroll
 * position moves down from 1, until a threshold given in percent of the content height; the
 * navigation button shifts sideways while payments are off. Both fixtures build their objects
 * inactive and fill in the fields, and activation then lets the components wake with everything in
 * place.
 */
#include <gtest/gtest.h>

#include "core/Balancing.h"
#include "core/TimeController.h"
#include "engine/CanvasGroup.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "engine/Time.h"
#include "engine/UiBuilder.h"
#include "platform/TimeZone.h"
#include "tests/support/TestApp.h"
#include "ui/UIHomeScreen.h"
#include "ui/UINavButtonOffset.h"

namespace {

using namespace com::ondrel::Velmora::UI;

class UIHomeScreenTest : public testing_support::EngineTest {
 protected:
  // Content 1000 high; panels 100 (currency) and 40 (coin boost); no sale: threshold
  // (0 - 40 + 100 + 40) * 100 / 1000 = 10 percent.
  UIHomeScreenTest() {
    auto& o = SceneRef().CreateGameObject("Home");
    o.SetActive(false);
    home_ = &o.AddComponent<UIHomeScreen>();
    home_->panelCurrency = engine::UiBuilder::Panel(o, "Currency", 1080, 100).GetComponent<engine::RectTransform>();
    home_->currencyPanelCanvasGroup = &home_->panelCurrency->GetGameObject().AddComponent<engine::CanvasGroup>();
    home_->panelCoinBoostBar = engine::UiBuilder::Panel(o, "CoinBoost", 1080, 40).GetComponent<engine::RectTransform>();
    home_->panelSale = engine::UiBuilder::Panel(o, "Sale", 1080, 200).GetComponent<engine::RectTransform>();
    auto& scroll = engine::UiBuilder::Panel(o, "Scroll");
    scroll_ = &scroll.AddComponent<engine::ScrollRect>();
    scroll_->content = engine::UiBuilder::Panel(scroll, "Content", 1080, 1000).GetComponent<engine::RectTransform>();
    home_->verticalScrollRect = scroll_;
    // Activation has to come last, because the screen starts working with its panels and scroll
    // view from here on.
    o.SetActive(true);
  }
  float ScaleY() const { return home_->panelCurrency->LocalScale().y; }
  float Alpha() const { return home_->currencyPanelCanvasGroup->alpha; }
  UIHomeScreen* home_;
  engine::ScrollRect* scroll_;
};

TEST_F(UIHomeScreenTest, WakingSetsThirtyFramesASecond) { EXPECT_EQ(engine::Time::TargetFrameRate(), 30); }

// With a threshold of 10 percent, 5 percent down is half way, so the alpha is 1 - 5 / 10 = 0.5. At
// 10 percent the alpha is 0 and further scrolling keeps it there, while the scale still reads the
// 0.5 of the last position short of the threshold.
TEST_F(UIHomeScreenTest, PanelShrinksAndFadesUntilTheThreshold) {
  EXPECT_FLOAT_EQ(ScaleY(), 1);
  EXPECT_FLOAT_EQ(Alpha(), 1);
  scroll_->SetVerticalNormalizedPosition(0.95f);  // 5 percent down
  EXPECT_NEAR(ScaleY(), 0.5f, 1e-4);
  EXPECT_NEAR(Alpha(), 0.5f, 1e-4);
  scroll_->SetVerticalNormalizedPosition(0.9f);  // exactly at the threshold
  EXPECT_FLOAT_EQ(Alpha(), 0);
  scroll_->SetVerticalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(Alpha(), 0);
  EXPECT_NEAR(ScaleY(), 0.5f, 1e-3);  // left as it was past the threshold
}

// The forced zone, the server time and the sale's weekdays together make the sale active on any
// machine, whatever its own clock says.
TEST_F(UIHomeScreenTest, ActiveSaleUsesTheSaleOffsetAndBannerHeight) {
  // A sale that runs on the app clock's Tuesday.
  ASSERT_TRUE(platform::TimeZone::SetForcedZone("Etc/UTC"));
  com::ondrel::Velmora::TimeController::ServerTimeIsAvailable = true;
  com::ondrel::Velmora::TimeController::CurrentUTCTimeLegacy = platform::DateTime(2026, 3, 3, 12, 0, 0);
  auto& balancing = SceneRef().CreateGameObject("Tuning").AddComponent<com::ondrel::Velmora::Balancing>();
  com::ondrel::Velmora::Sale sale;
  sale.SaleWeekType = com::ondrel::Velmora::SaleWeekType::EveryWeek;
  sale.StartDay = platform::DayOfWeek::Monday;
  sale.EndDay = platform::DayOfWeek::Wednesday;
  balancing.Sales.push_back(sale);
  UIController::OpenScreen(UIController::GameScreen::HomeScreen);  // resets: caches the banner height
  EXPECT_FLOAT_EQ(home_->saleBannerHeight, 200);
  // (200 - 170 + 100 + 40) * 100 / 1000 = 17 percent.
  scroll_->SetVerticalNormalizedPosition(1 - 0.085f);
  // 8.5 percent is half of 17, hence 0.5. Under the threshold of 10 without a sale the alpha would
  // be about 0.15, so this tells the two formulas apart.
  EXPECT_NEAR(Alpha(), 0.5f, 1e-3);
}

// The threshold divides by the content height, so a height of 0 has to be caught; the panel then
// stays whole wherever the scroll stands.
TEST_F(UIHomeScreenTest, ZeroContentHeightShowsThePanelWhole) {
  scroll_->content->SetHeight(0);
  scroll_->SetVerticalNormalizedPosition(0.2f);
  EXPECT_FLOAT_EQ(Alpha(), 1);
  EXPECT_FLOAT_EQ(ScaleY(), 1);
}

TEST_F(UIHomeScreenTest, CoinAndBankButtonsNavigate) {
  home_->ActionOpenBank();
  EXPECT_EQ(UIController::CurrentGameScreen(), UIController::GameScreen::Bank);
  home_->ActionOpenCoins();
  EXPECT_EQ(UIController::CurrentGameScreen(), UIController::GameScreen::EarnCoins);
}

// The button starts at x 0 with an offset of 100, so a position of 100 means shifted once and 200
// would mean shifted twice.
class UINavButtonOffsetTest : public testing_support::EngineTest {
 protected:
  UINavButtonOffsetTest() {
    balancing_ = &SceneRef().CreateGameObject("Balancing").AddComponent<com::ondrel::Velmora::Balancing>();
    auto& o = SceneRef().CreateGameObject("QuizButton");
    o.SetActive(false);
    rect_ = &o.AddComponent<engine::RectTransform>();
    offset_ = &o.AddComponent<UINavButtonOffset>();
    offset_->offest = {100, 0};
  }
  // Payments count as on when both numbers are 0 and as off when both are 1.
  void Payments(bool on) { balancing_->ValidateOffers = {on ? 0.0f : 1.0f, on ? 0.0f : 1.0f}; }
  com::ondrel::Velmora::Balancing* balancing_;
  engine::RectTransform* rect_;
  UINavButtonOffset* offset_;
};

TEST_F(UINavButtonOffsetTest, ShiftsWhilePaymentsAreOffAndBackWhenOn) {
  // Set before activation, since the button reads the payment state when it is enabled.
  Payments(false);
  offset_->GetGameObject().SetActive(true);
  EXPECT_FLOAT_EQ(rect_->Position().x, 100);
  // This flag remembers that the shift is applied. It keeps a repeated update from adding the
  // offset again and tells the later one that there is a shift to take back.
  EXPECT_TRUE(offset_->isFixed);
  com::ondrel::Velmora::Balancing::OnBalancingUpdated.Raise();
  EXPECT_FLOAT_EQ(rect_->Position().x, 100);  // unchanged payment state: no second move
  Payments(true);
  // The state changed silently above; the button reacts when the event is raised.
  com::ondrel::Velmora::Balancing::OnBalancingUpdated.Raise();
  EXPECT_FLOAT_EQ(rect_->Position().x, 0);
  EXPECT_FALSE(offset_->isFixed);
}

TEST_F(UINavButtonOffsetTest, PaymentsOnFromTheStartLeaveItInPlace) {
  Payments(true);
  offset_->GetGameObject().SetActive(true);
  EXPECT_FLOAT_EQ(rect_->Position().x, 0);
}

}  // namespace
