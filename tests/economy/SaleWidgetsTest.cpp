// The sale banner and the sale ribbon on the app clock: shown with the running sale's colours,
// texts and countdown, hidden without one or where excluded, and the banner's way to the item.
#include <gtest/gtest.h>

#include <string>

#include "core/Balancing.h"
#include "core/TimeController.h"
#include "economy/UICoinFillBarShowHide.h"
#include "economy/UISaleBanner.h"
#include "economy/UISaleOverlay.h"
#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"
#include "platform/TimeZone.h"
#include "tests/support/TestApp.h"
#include "ui/SpriteAtlasController.h"
#include "ui/UIController.h"

namespace {

using namespace com::ondrel::Velmora;
using engine::UiBuilder;
using UI::UIController;
using GS = UIController::GameScreen;
using Tab = UIController::GameScreenTab;

// Sets the clock to Wednesday 4 March 2026, 21:00 UTC, against a weekly sale from Monday 10:00 to
// Wednesday 22:00, so a sale added by a test has one hour left. Tests then move the clock and
// trigger the widgets through ticks, screen changes, enabling or Init.
class SaleWidgetsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    // With the zone forced to UTC, the local hours of the sale and the UTC clock agree on every
    // machine.
    ASSERT_TRUE(platform::TimeZone::SetForcedZone("Etc/UTC"));
    TimeController::ServerTimeIsAvailable = true;
    SetClock(platform::DateTime(2026, 3, 4, 21, 0, 0));  // Wednesday, an hour before the end
    engine::Application::SetDataPath(VELMORA_DATA_DIR);
    root_ = &SceneRef().CreateGameObject("Root");
    root_->AddComponent<::SpriteAtlasController>();
    balancing_ = &root_->AddComponent<Balancing>();
  }
  // Sets the time without raising a tick, so widgets on screen learn of it at their next trigger.
  static void SetClock(platform::DateTime utc) { TimeController::CurrentUTCTimeLegacy = utc; }
  // The reference points into the Sales vector: it holds until the next AddSale or clear, either
  // of which can leave it dangling.
  Sale& AddSale(Sale::Type type) {
    Sale sale;
    sale.SaleType = type;
    sale.SaleWeekType = SaleWeekType::EveryWeek;
    sale.StartDay = platform::DayOfWeek::Monday;
    sale.StartHourLocal = 10;
    sale.EndDay = platform::DayOfWeek::Wednesday;
    sale.EndHourLocal = 22;
    sale.SaleBannerTitleLocaKey = "Vouchers cheaper";
    sale.SaleBannerDescLocaKey = "Only this week";
    sale.SaleNavButtonLocaKey = "SALE";
    sale.SaleBannerColor = {1, 0.5f, 0, 1};
    balancing_->Sales.push_back(sale);
    return balancing_->Sales.back();
  }
  // The object is inactive while its parts are wired and becomes active last, so the banner has
  // its button, image and texts when it first looks for a sale. Tests open HomeScreen beforehand.
  UI::UISaleBanner& MakeBanner() {
    auto& object = SceneRef().CreateGameObject("SaleBanner");
    object.SetActive(false);
    object.AddComponent<engine::Button>();
    background_ = &object.AddComponent<engine::Image>();
    auto& banner = object.AddComponent<UI::UISaleBanner>();
    banner.bannerBackgroundImage = background_;
    banner.bannerTitleText = &UiBuilder::AddText(object, "Title");
    banner.bannerDescText = &UiBuilder::AddText(object, "Desc");
    object.SetActive(true);
    return banner;
  }
  // Returned inactive, unlike the banner: the caller sets any exclusions first and enables the
  // overlay itself, which is when it looks for its sale.
  UI::UISaleOverlay& MakeOverlay(bool tab = false) {
    auto& object = SceneRef().CreateGameObject("Overlay");
    object.SetActive(false);
    auto& overlay = object.AddComponent<UI::UISaleOverlay>();
    overlay.bannerGo = &UiBuilder::Panel(object, "Ribbon");
    overlay.bannerImage = &UiBuilder::AddImage(*overlay.bannerGo, "Image");
    overlay.bannerText = &UiBuilder::AddText(*overlay.bannerGo, "Label");
    overlay.timerText = &UiBuilder::AddText(object, "Timer");
    overlay.isTabBanner = tab;
    return overlay;
  }
  // True when the ribbon and the timer are both on; one of them hidden is enough for false.
  static bool Shown(const UI::UISaleOverlay& o) {
    return o.bannerGo->ActiveSelf() && o.timerText->GetGameObject().ActiveSelf();
  }
  engine::GameObject* root_ = nullptr;
  Balancing* balancing_ = nullptr;
  engine::Image* background_ = nullptr;
};

TEST_F(SaleWidgetsTest, BannerShowsTheSaleAndHidesWithoutOne) {
  AddSale(Sale::Type::Payouts);
  UIController::OpenScreen(GS::HomeScreen);
  UI::UISaleBanner& banner = MakeBanner();
  EXPECT_TRUE(banner.GetGameObject().ActiveSelf());
  // The sale's one colour goes to both the background and the title.
  EXPECT_EQ(background_->color, engine::Color(1, 0.5f, 0, 1));
  EXPECT_EQ(banner.bannerTitleText->color, engine::Color(1, 0.5f, 0, 1));
  EXPECT_EQ(banner.bannerTitleText->text, "Vouchers cheaper");
  EXPECT_EQ(banner.bannerDescText->text, "Only this week");

  SetClock(platform::DateTime(2026, 3, 4, 22, 0, 0));  // the sale has ended
  // The end hour is outside the sale, so at exactly 22:00 Init finds nothing and the banner
  // switches its own object off.
  banner.Init();
  EXPECT_FALSE(banner.GetGameObject().ActiveSelf());
  // Coming back to its screen it looks for a sale again.
  SetClock(platform::DateTime(2026, 3, 9, 12, 0, 0));
  // Monday 9 March at noon is two hours into the next weekly window. The hidden banner still hears
  // screen changes, and this one makes it look again.
  UIController::OpenScreen(GS::Bank);
  EXPECT_TRUE(banner.GetGameObject().ActiveSelf());
  UIController::OpenScreen(GS::HomeScreen);
  EXPECT_TRUE(banner.GetGameObject().ActiveSelf());
}

TEST_F(SaleWidgetsTest, AHiddenBannerStaysHiddenOnChangesToItsOwnScreen) {
  UIController::OpenScreen(GS::HomeScreen);
  // MakeBanner activates the object, but with no sale in the list the banner hides itself at once.
  UI::UISaleBanner& banner = MakeBanner();
  EXPECT_FALSE(banner.GetGameObject().ActiveSelf());
  // A sale that starts now is not looked for on changes to the banner's own screen...
  AddSale(Sale::Type::Payouts);
  // Only the tab differs here; the screen is still the one the banner was made on.
  UIController::OpenScreen(GS::HomeScreen, Tab::Bank_Bank);
  EXPECT_FALSE(banner.GetGameObject().ActiveSelf());
  // ...but on a change to another one, where the banner shows and finds it.
  UIController::OpenScreen(GS::Profile);
  EXPECT_TRUE(banner.GetGameObject().ActiveSelf());
  balancing_->Sales.clear();
  UIController::OpenScreen(GS::HomeScreen);
  // Init looks through the list again and finds it empty, so the banner hides.
  banner.Init();
  EXPECT_FALSE(banner.GetGameObject().ActiveSelf());
}

TEST_F(SaleWidgetsTest, BannerTapLeadsToTheSalesItem) {
  struct Case {
    Sale::Type type;
    GS screen;
    Tab tab;
  };
  // Each sale type leads to the place that sells its item. A category sale names no tab, and type
  // None leads nowhere, so the tap leaves the player on HomeScreen.
  const Case cases[] = {
      {Sale::Type::Robo, GS::Bank, Tab::Bank_Bank},
      {Sale::Type::Payouts, GS::Bank, Tab::Bank_Vouchers},
      {Sale::Type::Category, GS::QuizThemes, Tab::None},
      {Sale::Type::None, GS::HomeScreen, Tab::None},
  };
  // The loop changes this one row in place through the reference, so no further row may be added
  // while it is in use.
  Sale& sale = AddSale(Sale::Type::Robo);
  UIController::OpenScreen(GS::HomeScreen);
  UI::UISaleBanner& banner = MakeBanner();
  for (const Case& c : cases) {
    sale.SaleType = c.type;
    // Goes back to HomeScreen before each tap, so the place the last case led to cannot pass for
    // this one's result.
    UIController::OpenScreen(GS::HomeScreen);
    banner.GetComponent<engine::Button>()->Tap();
    EXPECT_EQ(UIController::CurrentGameScreen(), c.screen) << static_cast<int>(c.type);
    EXPECT_EQ(UIController::CurrentGameScreenTab(), c.tab) << static_cast<int>(c.type);
  }
}

// At 21:00 the hour left reads 01:00:00; at 21:59:30 the hours are dropped and it reads 00:30. The
// ribbon changes on ticks, so each clock change needs one raised after it.
TEST_F(SaleWidgetsTest, RibbonCountsDownAndHidesOnTheTickAfterTheEnd) {
  AddSale(Sale::Type::Robo);
  UI::UISaleOverlay& overlay = MakeOverlay();
  overlay.GetGameObject().SetActive(true);
  ASSERT_TRUE(Shown(overlay));
  EXPECT_EQ(overlay.bannerText->text, "SALE");
  EXPECT_EQ(overlay.bannerImage->SpriteName(), "Image_Sale_Ribbon");
  EXPECT_EQ(overlay.timerText->text, "01:00:00");
  SetClock(platform::DateTime(2026, 3, 4, 21, 59, 30));
  TimeController::OnTickAction.Raise();
  EXPECT_EQ(overlay.timerText->text, "00:30");
  SetClock(platform::DateTime(2026, 3, 4, 22, 0, 0));
  TimeController::OnTickAction.Raise();
  EXPECT_FALSE(Shown(overlay));
}

TEST_F(SaleWidgetsTest, RibbonTakesItsSaleWhenEnabled) {
  UI::UISaleOverlay& overlay = MakeOverlay();
  overlay.GetGameObject().SetActive(true);
  EXPECT_FALSE(Shown(overlay));
  AddSale(Sale::Type::Robo);
  TimeController::OnTickAction.Raise();
  EXPECT_FALSE(Shown(overlay)) << "a sale that starts later waits for the next enabling";
  // Switching off and on makes the overlay look for a sale afresh, which the tick above did not.
  overlay.GetGameObject().SetActive(false);
  overlay.GetGameObject().SetActive(true);
  EXPECT_TRUE(Shown(overlay));
}

TEST_F(SaleWidgetsTest, ARibbonEnabledBeforeTheClockKnewTheTimeLooksAgainWhenItDoes) {
  AddSale(Sale::Type::Robo);
  const platform::DateTime now = TimeController::CurrentUTCTimeLegacy;
  // One second past NullDateTime stands for a clock that does not know the time yet. An overlay
  // enabled then keeps looking on ticks, whereas one that found no sale at a known time waits for
  // its next enabling.
  SetClock(TimeController::NullDateTime + platform::TimeSpan::FromSeconds(1));
  UI::UISaleOverlay& overlay = MakeOverlay();
  overlay.GetGameObject().SetActive(true);
  EXPECT_FALSE(Shown(overlay));
  // The clock is still unset, so this tick must not show the ribbon.
  TimeController::OnTickAction.Raise();
  EXPECT_FALSE(Shown(overlay));
  SetClock(now);
  TimeController::OnTickAction.Raise();
  EXPECT_TRUE(Shown(overlay));
}

TEST_F(SaleWidgetsTest, TabRibbonIsColouredNotGivenTheSprite) {
  AddSale(Sale::Type::Robo);
  UI::UISaleOverlay& overlay = MakeOverlay(true);
  overlay.GetGameObject().SetActive(true);
  EXPECT_TRUE(Shown(overlay));
  EXPECT_EQ(overlay.bannerImage->color, engine::Color(1, 0.5f, 0, 1));
  // The plain ribbon gets Image_Sale_Ribbon; a tab ribbon keeps its image without a sprite and
  // takes the sale's colour instead.
  EXPECT_EQ(overlay.bannerImage->SpriteName(), "");
}

TEST_F(SaleWidgetsTest, RibbonStaysAwayWhereItIsExcluded) {
  struct Case {
    const char* name;
    Sale::Type exclusive;
    GS excludedScreen;
    Tab excludedTab;
    GS screen;
    Tab tab;
    bool shown;
  };
  // The running sale is of type Payouts. None as exclusive type accepts any sale, and None as
  // excluded screen or tab excludes nothing. Excluding Bank hides the ribbon there even though the
  // case opens the tab Bank_Bank; excluding the tab Bank_Vouchers leaves the rest of Bank alone.
  const Case cases[] = {
      {"AnySale", Sale::Type::None, GS::None, Tab::None, GS::HomeScreen, Tab::None, true},
      {"ItsSaleType", Sale::Type::Payouts, GS::None, Tab::None, GS::HomeScreen, Tab::None, true},
      {"AnotherSaleType", Sale::Type::Robo, GS::None, Tab::None, GS::HomeScreen, Tab::None, false},
      {"ExcludedScreen", Sale::Type::None, GS::Bank, Tab::None, GS::Bank, Tab::Bank_Bank, false},
      {"OtherScreen", Sale::Type::None, GS::Bank, Tab::None, GS::HomeScreen, Tab::None, true},
      {"ExcludedTab", Sale::Type::None, GS::None, Tab::Bank_Vouchers, GS::Bank, Tab::Bank_Vouchers, false},
      {"OtherTab", Sale::Type::None, GS::None, Tab::Bank_Vouchers, GS::Bank, Tab::Bank_Bank, true},
  };
  AddSale(Sale::Type::Payouts);
  for (const Case& c : cases) {
    // Starts on a screen that no case uses, so opening the case's own screen is a real change.
    UIController::OpenScreen(GS::Profile);
    UI::UISaleOverlay& overlay = MakeOverlay();
    overlay.exclusiveForSale = c.exclusive;
    overlay.excludedGameScreen = c.excludedScreen;
    overlay.excludedGameScreenTab = c.excludedTab;
    overlay.GetGameObject().SetActive(true);
    // The change to the screen itself updates an overlay with an exclusion.
    UIController::OpenScreen(c.screen, c.tab);
    EXPECT_EQ(Shown(overlay), c.shown) << c.name;
    // The sale runs throughout, so whether the overlay may show here decides alone whether it is
    // shown.
    EXPECT_EQ(overlay.IsVisibleHere(), c.shown) << c.name;
    // The overlay stays in the scene after its case, so it is switched off before the next one is
    // made.
    overlay.GetGameObject().SetActive(false);
  }
}

// The coin bar sits above the sale's banner while a sale runs and in its place otherwise; it is
// placed each time it shows.
TEST_F(SaleWidgetsTest, CoinBarIsLiftedAboveTheBannerWhileASaleRuns) {
  AddSale(Sale::Type::Payouts);
  auto& holder = SceneRef().CreateGameObject("CoinBar");
  // Kept inactive until content is set, so the first showing already has something to place.
  holder.SetActive(false);
  auto& content = holder.CreateChild("Content");
  auto& rect = content.AddComponent<engine::RectTransform>();
  holder.AddComponent<UI::UICoinFillBarShowHide>().content = &content;
  // The middle case follows a lifted one, so it also proves that the bar comes back down to 0 and
  // does not keep its old offset.
  const struct {
    const char* when;
    platform::DateTime clock;
    float lifted;
  } cases[] = {
      {"an hour before the sale ends", platform::DateTime(2026, 3, 4, 21, 0, 0),
       UI::UICoinFillBarShowHide::SaleOffset},
      {"after its end", platform::DateTime(2026, 3, 4, 22, 0, 0), 0},
      {"the next week's sale", platform::DateTime(2026, 3, 9, 12, 0, 0),
       UI::UICoinFillBarShowHide::SaleOffset},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.when);
    SetClock(c.clock);
    // Showing the bar is what places it. It is hidden again at the end of each pass, so the next
    // clock value gets a showing of its own.
    holder.SetActive(true);
    EXPECT_EQ(rect.OffsetMax().x, 0);
    EXPECT_EQ(rect.OffsetMax().y, c.lifted);
    holder.SetActive(false);
  }
}

}  // namespace
