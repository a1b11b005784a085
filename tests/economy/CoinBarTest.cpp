// The intro coin boost flag, the coin bar with its driver, the bank's progress text and the
// coin bar's tap, on the real shared values, preference store and test clock.
#include <gtest/gtest.h>

#include "core/BoolVariable.h"
#include "core/IntVariable.h"
#include "economy/CoinBoostController.h"
#include "economy/CoinsOverMax.h"
#include "economy/Currency.h"
#include "economy/UIBankUnlockText.h"
#include "economy/UICoinFillBar.h"
#include "economy/UICoinFillBarControl.h"
#include "economy/UICoinFillBarShowHide.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "platform/PlayerPrefs.h"
#include "quiz/TutorialController.h"
#include "quiz/UIQuizAnswer.h"
#include "quiz/UserExperienceController.h"
#include "tests/support/DataFolderTest.h"
#include "ui/UIController.h"

namespace {

using namespace com::ondrel::Velmora;
using ::ScriptableObjects::Variables::BoolVariable;
using ::ScriptableObjects::Variables::IntVariable;
using Tutorial::TutorialController;
using GS = UI::UIController::GameScreen;
using Tab = UI::UIController::GameScreenTab;
using Step = TutorialController::TutorialStep;

// The tests change the shared coin amount, the coin maximum and the boost flag, then check what
// the components on the real scene make of them. The base fixture sets up the screen controller
// and a maximum of 100. The bar fixture adds a wired bar, its driver and the bank text, all
// inactive until Show, so a test can set the shared values first and see what enabling reads from
// them. Delays and movement are checked by advancing the test clock by exact amounts, while screen
// changes, coin changes and right answers arrive through the same calls and events that the
// components listen to.
class CoinBarTest : public testing_support::DataFolderTest {
 protected:
  CoinBarTest() : DataFolderTest("prefs.json") {
    engine::Application::SetDataPath(VELMORA_DATA_DIR);
    scene_ = &engine_->CreateScene("Test");
    root_ = &scene_->CreateGameObject("Game");
    root_->AddComponent<UI::UIController>();
    // With a maximum of 100 a coin amount is also its percentage, so 40 coins are expected as a
    // share of 0.4.
    Max().SetValue(100);
  }
  static IntVariable& Max() { return IntVariable::GetShared(Tutorial::UserExperienceController::MaxCoinFillbarAmountName); }
  static BoolVariable& Boost() { return BoolVariable::GetShared(Tutorial::UserExperienceController::BoostModeName); }
  static Currency& Coins() { return Currency::GetShared(CurrencyType::Coin); }
  // Coins are changed by difference, so the new amount goes through Add like a normal gain or
  // loss: going from 100 to 40 adds -60.
  static void SetCoins(int amount) { Coins().Add(amount - Coins().Amount()); }
  // Reads the stored copy and not the live flag, so a test can tell whether a change was saved. A
  // key that was never written reads as false.
  static bool StoredBoost() { return platform::PlayerPrefs::GetBool(Boost().Name(), false); }

  engine::Scene* scene_ = nullptr;
  engine::GameObject* root_ = nullptr;
};

TEST_F(CoinBarTest, Boost_OnWithTheIntroScreenAndTutorialStepsOffWhenTheCoinsReachTheMaximum) {
  root_->AddComponent<Tutorial::TutorialController>();
  root_->AddComponent<Scripts::CoinBoostController>();
  engine_->StepFrames(1);
  EXPECT_FALSE(Boost().Value) << "off on a fresh install";
  // The rows run in order on one fixture and build on each other. The row with 40 coins expects
  // true only because the intro screen switched the flag on before it, and the Finish row likewise
  // keeps the true set by ChooseCategories. Reordering rows changes what they prove.
  struct Case {
    const char* what;
    std::function<void()> act;
    bool flag;
  } cases[] = {
      {"intro boost screen", [] { UI::UIController::OpenScreen(GS::IntroBoostBar); }, true},
      {"coins below the maximum", [] { SetCoins(40); }, true},
      {"coins at the maximum", [] { SetCoins(100); }, false},
      {"a tutorial step before the end", [] { TutorialController::Instance->SetCurrentTutorialStep(Step::ChooseCategories); }, true},
      {"the tutorial's end leaves it", [] { TutorialController::Instance->SetCurrentTutorialStep(Step::Finish); }, true},
      {"any coin change at or above the maximum", [] { SetCoins(130); }, false},
      {"the intro screen again", [] { UI::UIController::OpenScreen(GS::IntroBoostBar, Tab::None); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Leaving for Settings first makes the opening of IntroBoostBar a real change of screen, also
    // in the last row.
    UI::UIController::OpenScreen(GS::Settings);
    c.act();
    EXPECT_EQ(Boost().Value, c.flag);
    EXPECT_EQ(StoredBoost(), c.flag) << "stored at once";
  }
}

TEST_F(CoinBarTest, Boost_IsReadBackWhenEnabledAndStoredOnPause) {
  // Stored before the controller exists, and the 10 coins stay below the maximum of 100, so the
  // true seen after the frame comes from the read-back.
  platform::PlayerPrefs::SetBool(Boost().Name(), true);
  SetCoins(10);
  auto& boost = root_->AddComponent<Scripts::CoinBoostController>();
  engine_->StepFrames(1);
  EXPECT_TRUE(Boost().Value);
  // The preference still holds the true from the start of the test, so the last check needs the
  // pause to write this false over it.
  Boost().Value = false;
  (void)boost;
  engine_->SetPaused(true);
  EXPECT_FALSE(StoredBoost());
}

// A bar with its texts, fill pictures and driver.
class CoinFillBarTest : public CoinBarTest {
 protected:
  CoinFillBarTest() {
    // Wired before they are enabled, as the scene builds them.
    auto& object = root_->CreateChild("CoinBar");
    object.SetActive(false);
    bar_ = &object.AddComponent<UI::UICoinFillBar>();
    bar_->bar = &object.CreateChild("Bar");
    bar_->boostBar = &object.CreateChild("BoostBar");
    bar_->boostBar->SetActive(false);
    bar_->fillBar = &bar_->bar->AddComponent<engine::Image>();
    bar_->fillBarBoost = &bar_->boostBar->AddComponent<engine::Image>();
    bar_->fillText = &bar_->bar->CreateChild("Text").AddComponent<engine::Text>();
    control_ = &object.AddComponent<UI::UICoinFillBarControl>();
    control_->uiCoinFillBar = bar_;
    bank_ = &root_->CreateChild("Bank");
    bank_->SetActive(false);
    bankText_ = &bank_->AddComponent<UI::UIBankUnlockText>();
    bankText_->unlockText = &bank_->CreateChild("Text").AddComponent<engine::Text>();
    object_ = &object;
  }
  // Enabling is what makes the driver and the bank text read the shared values. Set the coins and
  // the maximum before this call when a test checks the state right after it.
  void Show() {
    object_->SetActive(true);
    bank_->SetActive(true);
  }
  engine::GameObject* object_ = nullptr;
  engine::GameObject* bank_ = nullptr;
  UI::UICoinFillBar* bar_ = nullptr;
  UI::UICoinFillBarControl* control_ = nullptr;
  UI::UIBankUnlockText* bankText_ = nullptr;
};

TEST_F(CoinFillBarTest, Text_ShowsTheCoinsOfTheMaximumWithTheFilledKeyFromTheMaximum) {
  Show();
  engine_->StepFrames(1);
  // The number is the share times 100, rounded with halves going to the even side, and the filled
  // text is chosen by that rounded number: 0.995 is below a full share but reads 100 and counts as
  // full. Shares above 1 are not capped in the text, so 1.3 reads 130.
  struct Case {
    float share;
    std::string text;
  } cases[] = {
      {0.4f, "40 / 100 coins"},
      {0.0f, "0 / 100 coins"},
      {1.0f, "100 / 100 coins: your bar is full!"},
      {0.995f, "100 / 100 coins: your bar is full!"},  // 99.5 to the even 100
      {0.985f, "98 / 100 coins"},                       // 98.5 to the even 98
      {1.3f, "130 / 100 coins: your bar is full!"},
  };
  for (const Case& c : cases) {
    bar_->SetFillAmount(c.share);
    EXPECT_EQ(bar_->fillText->text, c.text) << c.share;
  }
  bar_->SetFillAmount(0);
  // FillAmount() gives the share as drawn, which has a lower limit. The text for the same 0 still
  // reads 0 coins, so the limit affects the picture and not the number.
  EXPECT_FLOAT_EQ(bar_->FillAmount(), UI::UICoinFillBar::MinShownFill) << "an empty bar still shows a sliver";
}

TEST_F(CoinFillBarTest, Driver_FollowsTheCoinsAndPreviewsARightAnswerAfterTwoSeconds) {
  SetCoins(40);
  Show();
  EXPECT_FLOAT_EQ(bar_->fillAmount, 0.4f) << "the true share at once when enabled";
  EXPECT_EQ(bankText_->unlockText->text, "40 / 100 coins to unlock your first diamond card");
  // The share is right as soon as the bar is enabled, while the picture and text are checked only
  // after a short step of the clock.
  engine_->Advance(0.1);
  EXPECT_FLOAT_EQ(bar_->fillBar->fillAmount, 0.4f);
  EXPECT_EQ(bar_->fillText->text, "40 / 100 coins");

  SetCoins(60);
  // A tenth more than the one second of movement, so the bar has arrived: 60 of 100 is 0.6.
  engine_->Advance(1.1);
  EXPECT_NEAR(bar_->fillAmount, 0.6f, 1e-4) << "a coin change moves the bar over a second";

  Boost().SetValue(true);
  // No coins are added by the test here. The answer alone is previewed as ten coins while the
  // boost is on, so 60 becomes 70 in the bank text before the amount itself changes.
  Quiz::UIQuizAnswer::OnAnswerCorrect.Raise(nullptr);
  EXPECT_EQ(bankText_->unlockText->text, "70 / 100 coins to unlock your first diamond card") << "ten at once";
  // 1.9 seconds is still inside the wait of two. The next 1.2 bring the total to 3.1, enough for
  // the wait and the second of movement.
  engine_->Advance(1.9);
  EXPECT_NEAR(bar_->fillAmount, 0.6f, 1e-4) << "the bar waits two seconds";
  engine_->Advance(1.2);
  EXPECT_NEAR(bar_->fillAmount, 0.7f, 1e-4);
  EXPECT_TRUE(bar_->IsBoostActive) << "the look follows the flag";

  Boost().SetValue(false);
  // Previews add up: the one coin goes on top of the previewed 70 and not on the real 60, which
  // gives 71.
  Quiz::UIQuizAnswer::OnAnswerCorrect.Raise(nullptr);
  engine_->Advance(3.2);
  EXPECT_NEAR(bar_->fillAmount, 0.71f, 1e-4) << "one coin without the boost";
  EXPECT_EQ(bankText_->unlockText->text, "71 / 100 coins to unlock your first diamond card");
}

TEST_F(CoinFillBarTest, ZeroMaximum_ShowsAFullBarWithoutDividing) {
  // The zero has to be in place before Show, because enabling already converts the coins to a
  // share. 40 divided by 0 would be infinite, so a full share of 1 is expected instead.
  Max().SetValue(0);
  SetCoins(40);
  Show();
  EXPECT_FLOAT_EQ(control_->ConvertCoinToCoinBoostBarFillAmount(40), 1.0f);
  EXPECT_FLOAT_EQ(bar_->fillAmount, 1.0f);
}

TEST_F(CoinBarTest, Tap_NothingInAQuizEarnCoinsBelowTheMaximumTheBankFromIt) {
  auto& tap = root_->AddComponent<CoinsOverMax>();
  engine_->StepFrames(1);
  // The quiz is decided before the coins, so even 500 of 100 leads nowhere. 99 and 100 lie on the
  // two sides of the limit, and reaching it exactly already opens the bank.
  struct Case {
    GS from;
    int coins;
    GS to;
    Tab tab;
  } cases[] = {
      {GS::Quiz, 500, GS::Quiz, Tab::None},
      {GS::HomeScreen, 99, GS::EarnCoins, Tab::None},
      {GS::HomeScreen, 100, GS::Bank, Tab::Bank_Bank},
  };
  for (const Case& c : cases) {
    UI::UIController::OpenScreen(c.from);
    SetCoins(c.coins);
    tap.DoActionIfMaxReachedOrNot();
    EXPECT_EQ(UI::UIController::CurrentGameScreen(), c.to) << c.coins;
    EXPECT_EQ(UI::UIController::CurrentGameScreenTab(), c.tab) << c.coins;
  }
}

TEST_F(CoinBarTest, ShowHide_HiddenOnTheFilteredScreensAndAtItsPlaceWithoutASale) {
  auto& holder = root_->CreateChild("Holder");
  // Kept inactive so that the content and the filter are set before the component is first
  // enabled.
  holder.SetActive(false);
  auto& content = holder.CreateChild("Content");
  auto& rect = content.AddComponent<engine::RectTransform>();
  // Starts away from zero, so the 0 expected below shows that enabling moved the content.
  rect.SetOffsetMax({0, 50});
  // The component sits on the holder and switches only the content below it, so it stays active
  // itself and can bring the content back on the home screen.
  auto& showHide = holder.AddComponent<UI::UICoinFillBarShowHide>();
  showHide.content = &content;
  showHide.gameScreenFilter = {GS::Quiz, GS::Legal};
  holder.SetActive(true);
  EXPECT_EQ(rect.OffsetMax().y, 0);
  UI::UIController::OpenScreen(GS::Quiz);
  EXPECT_FALSE(content.ActiveSelf());
  UI::UIController::OpenScreen(GS::HomeScreen);
  EXPECT_TRUE(content.ActiveSelf());
}

}  // namespace
