/*
 * Checks screen navigation from the request to what is visible. UIController's static OpenScreen
 * records the current and previous screen and tab, writes a log line, sends an analytics event and
 * raises OnGameScreenChanged; screens, tab hooks and the navigation bar react to that event.
 * UIControllerTest records events and changes in lists, and the fixtures derived from it add
 * screen objects or a navigation bar. Objects are mostly built inactive, filled in and then
 * activated, and time moves only when a test steps the engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/Balancing.h"
#include "core/BoolVariable.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/GraphicRaycaster.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/UiBuilder.h"
#include "quiz/QuizController.h"
#include "server/AnalyticsController.h"
#include "tests/support/TestApp.h"
#include "ui/FeedbackScreenData.h"
#include "ui/UIController.h"
#include "ui/UIFeedbackScreen.h"
#include "ui/UINavigationBar.h"
#include "ui/UIScreen.h"
#include "ui/UIScreenButtonAction.h"
#include "ui/UISetTabOfScreen.h"

namespace {

using com::ondrel::Velmora::Balancing;
using com::ondrel::Velmora::Scripts::AnalyticsController;
using namespace com::ondrel::Velmora::UI;
using GS = UIController::GameScreen;
using Tab = UIController::GameScreenTab;

// Puts the navigator and the services it works with on one object, and listens in on both the
// analytics events and the screen changes.
class UIControllerTest : public testing_support::EngineTest {
 protected:
  UIControllerTest() {
    // Fixes the frame at 0.05 s, so the times in the tests are whole frame counts: 0.75 s is 15
    // frames.
    Eng().SetFrameSeconds(0.05);
    auto& services = SceneRef().CreateGameObject("Services");
    balancing_ = &services.AddComponent<Balancing>();
    services.AddComponent<AnalyticsController>();
    navigator_ = &services.AddComponent<UIController>();
    analytics_ = AnalyticsController::OnAnalyticsEvent.Subscribe(
        [this](const std::string& name, const AnalyticsController::Properties& p) {
          // Keeps just the screen events and stores the screen's name; a missing property would
          // show up as an empty string.
          if (name == "GameScreen") screenEvents_.push_back(p.value("GameScreen", std::string()));
        });
    changes_ = UIController::OnGameScreenChanged.Subscribe(
        [this](GS s, Tab t, const UIController::Params&) { seen_.emplace_back(s, t); });
    // One frame lets the new components start before a test opens its first screen.
    Eng().StepFrames(1);
  }

  // The stored values run against the flag: payments on writes 0 to both entries, off writes 1.
  void SetPayments(bool on) { balancing_->ValidateOffers = {on ? 0.0f : 1.0f, on ? 0.0f : 1.0f}; }

  // Both pointers refer to components owned by the scene's "Services" object.
  Balancing* balancing_;
  UIController* navigator_;
  engine::Subscription analytics_;
  engine::Subscription changes_;
  std::vector<std::string> screenEvents_;
  std::vector<std::pair<GS, Tab>> seen_;
};

TEST_F(UIControllerTest, FirstOpenLogsTheChangeRaisesOnceAndRemembersNoneAsPrevious) {
  UIController::OpenScreen(GS::HomeScreen, Tab::None, {});
  // The log line gives the screens first and the tabs second, so the last pair is the tabs.
  EXPECT_TRUE(engine::Log::Contains("OpenScreen | 'None' -> 'HomeScreen' | 'None' -> 'None'"));
  EXPECT_EQ(UIController::CurrentGameScreen(), GS::HomeScreen);
  EXPECT_EQ(UIController::PreviousGameScreen(), GS::None);
  EXPECT_EQ(UIController::PreviousGameScreenTab(), Tab::None);
  EXPECT_EQ(seen_.size(), 1u);
  EXPECT_EQ(screenEvents_, std::vector<std::string>{"HomeScreen"});
}

TEST_F(UIControllerTest, RepeatOfTheCurrentTargetOnlyLogs) {
  UIController::OpenScreen(GS::Bank, Tab::Bank_Bank);
  UIController::OpenScreen(GS::HomeScreen);
  // The third call repeats screen and tab, the tab defaulting to None. Were it handled as a
  // change, the previous screen would become HomeScreen and the way back to Bank would be lost.
  UIController::OpenScreen(GS::HomeScreen);
  EXPECT_TRUE(engine::Log::Contains("OpenScreen | already at target screens 'HomeScreen' and tab 'None'"));
  EXPECT_EQ(UIController::PreviousGameScreen(), GS::Bank);
  EXPECT_EQ(UIController::PreviousGameScreenTab(), Tab::Bank_Bank);
  EXPECT_EQ(seen_.size(), 2u);
  EXPECT_EQ(screenEvents_.size(), 2u);
}

TEST_F(UIControllerTest, TabChangeAloneIsAFullChange) {
  UIController::OpenScreen(GS::Bank, Tab::Bank_Bank);
  UIController::OpenScreen(GS::Bank, Tab::Bank_Vouchers);
  EXPECT_TRUE(engine::Log::Contains("OpenScreen | 'Bank' -> 'Bank' | 'Bank_Bank' -> 'Bank_Vouchers'"));
  // The previous screen equals the current one here; only the tab tells them apart, so a way back
  // needs both values.
  EXPECT_EQ(UIController::PreviousGameScreen(), GS::Bank);
  EXPECT_EQ(UIController::PreviousGameScreenTab(), Tab::Bank_Bank);
  EXPECT_EQ(UIController::CurrentGameScreenTab(), Tab::Bank_Vouchers);
}

TEST_F(UIControllerTest, EarnCoinsIsDroppedWithoutATraceWhilePaymentsAreOff) {
  UIController::OpenScreen(GS::HomeScreen);
  // The first open left its own traces. Clearing them means that the emptiness checks below speak
  // for the EarnCoins call alone.
  engine::Log::ClearCaptured();
  seen_.clear();
  screenEvents_.clear();
  SetPayments(false);
  UIController::OpenScreen(GS::EarnCoins);
  EXPECT_TRUE(engine::Log::Captured().empty());
  EXPECT_TRUE(seen_.empty());
  EXPECT_TRUE(screenEvents_.empty());
  EXPECT_EQ(UIController::CurrentGameScreen(), GS::HomeScreen);
  // The same call now succeeds, so the payment setting is read at the time of the call and the
  // refused request was not remembered as current.
  SetPayments(true);
  UIController::OpenScreen(GS::EarnCoins);
  EXPECT_EQ(UIController::CurrentGameScreen(), GS::EarnCoins);
}

TEST_F(UIControllerTest, ChangeAskedForByAListenerFollowsOnceEveryListenerHeardTheRunningOne) {
  std::vector<std::string> order;
  auto nester = UIController::OnGameScreenChanged.Subscribe([&](GS s, Tab, const UIController::Params&) {
    order.push_back("nester:" + UIController::GameScreenName(s));
    // This request comes in the middle of a change. It is held back until the running one has
    // reached the other listeners; otherwise "later" would hear HomeScreen first and then Legal,
    // with the navigator already on HomeScreen.
    if (s == GS::Legal) UIController::OpenScreen(GS::HomeScreen);
  });
  auto later = UIController::OnGameScreenChanged.Subscribe([&](GS s, Tab, const UIController::Params&) {
    order.push_back("later:" + UIController::GameScreenName(s) + " current=" +
                    UIController::GameScreenName(UIController::CurrentGameScreen()));
  });
  UIController::OpenScreen(GS::Legal);
  // Every listener hears each change while the navigator still names that change's screen.
  EXPECT_EQ(order, (std::vector<std::string>{"nester:Legal", "later:Legal current=Legal", "nester:HomeScreen",
                                             "later:HomeScreen current=HomeScreen"}));
  EXPECT_EQ(UIController::CurrentGameScreen(), GS::HomeScreen);
  EXPECT_EQ(UIController::PreviousGameScreen(), GS::Legal);
  // The analytics events keep the same order, one for each change.
  EXPECT_EQ(screenEvents_, (std::vector<std::string>{"Legal", "HomeScreen"}));
}

TEST_F(UIControllerTest, DialogCallToActionOpensItsTargetUnlessNone) {
  auto data = std::make_shared<FeedbackScreenData>();
  // Fresh data has no target screen, so the call to action passes without any change.
  UIFeedbackScreen::OnFeedbackScreenCallToAction.Raise(data);
  EXPECT_TRUE(seen_.empty());
  data->CallToActionButtonTargetScreen = GS::Bank;
  data->CallToActionButtonTargetScreenTab = Tab::Bank_Upgrades;
  UIFeedbackScreen::OnFeedbackScreenCallToAction.Raise(data);
  EXPECT_EQ(UIController::CurrentGameScreen(), GS::Bank);
  EXPECT_EQ(UIController::CurrentGameScreenTab(), Tab::Bank_Upgrades);
  // A disabled navigator no longer follows dialogs, so the Profile request below leaves Bank in
  // place.
  navigator_->SetEnabled(false);
  data->CallToActionButtonTargetScreen = GS::Profile;
  UIFeedbackScreen::OnFeedbackScreenCallToAction.Raise(data);
  EXPECT_EQ(UIController::CurrentGameScreen(), GS::Bank);
}

TEST_F(UIControllerTest, QuizReachingInitOpensTheQuizScreenOnce) {
  using com::ondrel::Velmora::Quiz::QuizController;
  using State = QuizController::QuizState;
  // Raises the states around Init first, to show that they do not navigate.
  for (State state : {State::Load, State::Countdown, State::Finish}) QuizController::OnQuizStateChanged.Raise(state, nullptr);
  EXPECT_TRUE(seen_.empty()) << "only Init navigates";
  QuizController::OnQuizStateChanged.Raise(State::Init, nullptr);
  // The second Init goes through OpenScreen as well and is stopped there as a repeat: one change
  // in the list, and the "already at" line in the log.
  QuizController::OnQuizStateChanged.Raise(State::Init, nullptr);
  EXPECT_EQ(UIController::CurrentGameScreen(), GS::Quiz);
  EXPECT_EQ(seen_.size(), 1u);
  EXPECT_TRUE(engine::Log::Contains("OpenScreen | already at target screens 'Quiz' and tab 'None'"));
}

TEST_F(UIControllerTest, NamesRoundTrip) {
  // Covers the values 0 to 15; a screen added beyond that range needs a larger bound here.
  for (int i = 0; i <= 15; ++i) {
    const auto s = static_cast<GS>(i);
    EXPECT_EQ(UIController::GameScreenFromName(UIController::GameScreenName(s)), s);
  }
  EXPECT_EQ(UIController::GameScreenTabFromName("Profile_Friends"), Tab::Profile_Friends);
  // An unknown name gives an empty optional, while an unknown value such as 42 is written as its
  // number.
  EXPECT_FALSE(UIController::GameScreenFromName("Nowhere").has_value());
  EXPECT_EQ(UIController::GameScreenName(static_cast<GS>(42)), "42");
}

// A screen object as the main scene authors it.
class UIScreenTest : public UIControllerTest {
 protected:
  // Builds the object inactive, so that UIScreen finds its neighbours, type and content in place
  // when it wakes. The two flags choose how it hides: with an alpha group and no energy variable
  // it fades, otherwise it disappears at once.
  UIScreen& MakeScreen(GS type, bool withGroup, bool withEnergyFlag) {
    auto& o = SceneRef().CreateGameObject("Screen" + UIController::GameScreenName(type));
    o.SetActive(false);
    o.AddComponent<engine::RectTransform>();
    o.AddComponent<engine::Canvas>();
    o.AddComponent<engine::GraphicRaycaster>();
    if (withGroup) o.AddComponent<engine::CanvasGroup>();
    auto& content = engine::UiBuilder::Panel(o, "Content");
    auto& screen = o.AddComponent<UIScreen>();
    screen.gameScreenType = type;
    screen.content = &content;
    if (withEnergyFlag) screen.isEnergySaveMode = &::ScriptableObjects::Variables::BoolVariable::GetShared("EnergySave");
    o.SetActive(true);
    return screen;
  }
};

TEST_F(UIScreenTest, ScreenWithoutAlphaGroupOrWithEnergyFlagHidesAtOnce) {
  auto& plain = MakeScreen(GS::HomeScreen, false, false);
  auto& flagged = MakeScreen(GS::Bank, true, true);
  UIController::OpenScreen(GS::HomeScreen);
  UIController::OpenScreen(GS::Bank);
  // Bank hid HomeScreen and Profile now hides Bank. No frame is stepped, so both must have been
  // hidden within the OpenScreen calls, although the flagged screen has an alpha group.
  UIController::OpenScreen(GS::Profile);
  EXPECT_FALSE(plain.content->ActiveSelf());
  EXPECT_FALSE(flagged.content->ActiveSelf());
  EXPECT_FALSE(flagged.canvas->Enabled());
  EXPECT_FALSE(flagged.graphicRaycaster->Enabled());
}

TEST_F(UIScreenTest, ScreenWithAlphaGroupFadesOverThreeQuartersOfASecondBeforeItHides) {
  auto& s = MakeScreen(GS::HomeScreen, true, false);
  UIController::OpenScreen(GS::HomeScreen);
  EXPECT_TRUE(s.content->ActiveSelf());
  EXPECT_TRUE(s.canvas->Enabled());
  UIController::OpenScreen(GS::Bank);
  // 14 of the 15 frames, so the fade is almost done but the content has to be there still.
  Eng().Advance(0.7);
  EXPECT_TRUE(s.content->ActiveSelf());
  EXPECT_TRUE(s.graphicRaycaster->Enabled());  // input stays on while it fades
  // An even fade would stand near 0.07 here (1 - 0.7 / 0.75); the wider limit does not tie the
  // test to one curve.
  EXPECT_LT(s.canvasGroup->alpha, 0.2f);
  // The fifteenth frame ends the fade, and with it content and canvas go off.
  Eng().Advance(0.05);
  EXPECT_FALSE(s.content->ActiveSelf());
  EXPECT_FALSE(s.canvas->Enabled());
}

TEST_F(UIScreenTest, ShowingAScreenStillFadingOutStopsTheFadeAndRestoresFullAlpha) {
  auto& s = MakeScreen(GS::HomeScreen, true, false);
  UIController::OpenScreen(GS::HomeScreen);
  UIController::OpenScreen(GS::Bank);
  // Stops partway, with the alpha already below 1 and the content still active.
  Eng().Advance(0.3);
  UIController::OpenScreen(GS::HomeScreen);
  EXPECT_FLOAT_EQ(s.canvasGroup->alpha, 1);
  // Runs well past the point where the old fade would have ended. If it were still alive, it would
  // lower the alpha again and hide the screen that is now current.
  Eng().Advance(1);
  EXPECT_TRUE(s.content->ActiveSelf());
  EXPECT_FLOAT_EQ(s.canvasGroup->alpha, 1);
}

TEST_F(UIScreenTest, ScreenShownAgainAfterFadingOutIsFullyOpaque) {
  auto& s = MakeScreen(GS::HomeScreen, true, false);
  UIController::OpenScreen(GS::HomeScreen);
  UIController::OpenScreen(GS::Bank);
  // Lets the fade finish, which leaves the group's alpha at its low end; showing the screen must
  // set it back, or it would be active but invisible.
  Eng().Advance(1);
  ASSERT_FALSE(s.content->ActiveSelf());
  UIController::OpenScreen(GS::HomeScreen);
  EXPECT_TRUE(s.content->ActiveSelf());
  EXPECT_FLOAT_EQ(s.canvasGroup->alpha, 1);
}

TEST_F(UIScreenTest, ButtonActionOpensItsTargetWhileEnabled) {
  auto& o = SceneRef().CreateGameObject("Go");
  // Inactive until the target is set, so the action does not start with default values.
  o.SetActive(false);
  auto& b = o.AddComponent<engine::Button>();
  auto& action = o.AddComponent<UIScreenButtonAction>();
  action.targetScreen = GS::Profile;
  action.targetTab = Tab::Profile_Friends;
  o.SetActive(true);
  b.Tap();
  EXPECT_EQ(UIController::CurrentGameScreen(), GS::Profile);
  EXPECT_EQ(UIController::CurrentGameScreenTab(), Tab::Profile_Friends);
  action.SetEnabled(false);
  // Moves away from Profile first. Otherwise a tap that still worked would be a repeat of the
  // current target, and the check would not notice it.
  UIController::OpenScreen(GS::HomeScreen);
  b.Tap();
  EXPECT_EQ(UIController::CurrentGameScreen(), GS::HomeScreen);
}

TEST_F(UIScreenTest, TabHookRunsTheRequestedTabsCallbacksAfterTheScreens) {
  auto& bank = MakeScreen(GS::Bank, false, false);
  auto& o = SceneRef().CreateGameObject("BankTabs");
  auto& hook = o.AddComponent<UISetTabOfScreen>();
  hook.gameScreenType = GS::Bank;
  std::vector<std::string> calls;
  hook.openBank.push_back([&] { calls.push_back("bank"); });
  // Records whether the bank's content is already active when the callback runs, which proves that
  // the screen is shown before its tab is set.
  hook.openVouchers.push_back([&] { calls.push_back(bank.content->ActiveSelf() ? "vouchers(shown)" : "vouchers"); });
  UIController::OpenScreen(GS::Bank, Tab::Bank_Vouchers);
  EXPECT_TRUE(calls.empty());  // not subscribed before its first fixed step
  // Gives the hook the fixed step after which it listens.
  Eng().StepFrames(2);
  // Goes to the bank tab first because Bank_Vouchers is already current, and opening it again
  // would raise nothing. Of these four changes two run a callback: tab None has none, and
  // Bank_Bank on the Profile screen does not count, as the screen must match too.
  UIController::OpenScreen(GS::Bank, Tab::Bank_Bank);
  UIController::OpenScreen(GS::Bank, Tab::Bank_Vouchers);
  UIController::OpenScreen(GS::Bank, Tab::None);
  UIController::OpenScreen(GS::Profile, Tab::Bank_Bank);
  EXPECT_EQ(calls, (std::vector<std::string>{"bank", "vouchers(shown)"}));
  o.SetActive(false);
  o.SetActive(true);
  Eng().StepFrames(2);
  // A real change, since the current screen is Profile, so an unchanged count means that the hook
  // did not hear it.
  UIController::OpenScreen(GS::Bank, Tab::Bank_Bank);
  EXPECT_EQ(calls.size(), 2u);  // let go for good once disabled
}

// Builds a bar with five buttons in a row, 200 units apart, and a filter naming the screens on
// which it hides.
class UINavigationBarTest : public UIControllerTest {
 protected:
  UINavigationBarTest() {
    auto& o = SceneRef().CreateGameObject("NavigationBar");
    o.SetActive(false);
    auto& content = engine::UiBuilder::Panel(o, "Content");
    bar_ = &o.AddComponent<UINavigationBar>();
    bar_->content = &content;
    // The position is set on the button, but the returned image is its child "Icon". The bar
    // therefore holds icons and has to look at their parent to find a button's place.
    auto button = [&](const char* name, float x) {
      auto& b = engine::UiBuilder::AddButton(content, name);
      b.GetComponent<engine::RectTransform>()->SetAnchoredPosition({x, -50});
      return &engine::UiBuilder::AddImage(b.GetGameObject(), "Icon");
    };
    bar_->homeScreenButtonImage = button("Home", -400);
    bar_->earnCoinsButtonImage = button("EarnCoins", -200);
    bar_->quizButtonImage = button("Quiz", 0);
    bar_->bankButtonImage = button("Bank", 200);
    bar_->profileButtonImage = button("Profile", 400);
    bar_->activeColor = {1, 1, 1, 1};
    bar_->offColor = {0.5f, 0.5f, 0.5f, 1};
    bar_->quizActiveSprite = engine::MakeSprite("Image_Menu_Quiz_active_Icon");
    bar_->quizInactiveSprite = engine::MakeSprite("Image_Menu_Quiz_inactive_Icon");
    bar_->gameScreenFilter = {GS::Quiz, GS::Legal};
    // Activated last, once the images, colours, sprites and filter are set.
    o.SetActive(true);
  }
  UINavigationBar* bar_;
};

TEST_F(UINavigationBarTest, TintsTheCurrentScreensButtonAndHidesOnFilteredScreens) {
  UIController::OpenScreen(GS::Bank);
  // Long enough for the colour tweens to finish, so the exact colours can be compared.
  Eng().Advance(0.75);
  EXPECT_EQ(bar_->bankButtonImage->color, engine::Color(1, 1, 1, 1));
  EXPECT_EQ(bar_->homeScreenButtonImage->color, engine::Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(bar_->quizButtonImage->SpriteName(), "Image_Menu_Quiz_inactive_Icon");
  // QuizTime lights the quiz button, and the sprite changes at once, without a frame being
  // stepped.
  UIController::OpenScreen(GS::QuizTime);
  EXPECT_EQ(bar_->quizButtonImage->SpriteName(), "Image_Menu_Quiz_active_Icon");
  UIController::OpenScreen(GS::Quiz);
  EXPECT_FALSE(bar_->content->ActiveSelf());
  Eng().Advance(0.75);
  EXPECT_EQ(bar_->bankButtonImage->color, engine::Color(0.5f, 0.5f, 0.5f, 1));  // tweens ran while hidden
  // HomeScreen is not in the filter, so the bar comes back by itself.
  UIController::OpenScreen(GS::HomeScreen);
  EXPECT_TRUE(bar_->content->ActiveSelf());
}

TEST_F(UINavigationBarTest, ButtonPositionIsThatOfTheImagesParent) {
  EXPECT_EQ(bar_->GetNavButtonAnchoredPosition(GS::Bank), engine::Vector3(200, -50, 0));
  // QuizTime shares the quiz button at x = 0. Its y of -50 tells this result apart from the zero
  // vector that a screen without a button gets.
  EXPECT_EQ(bar_->GetNavButtonAnchoredPosition(GS::QuizTime), engine::Vector3(0, -50, 0));
  EXPECT_EQ(bar_->GetNavButtonAnchoredPosition(GS::QuizThemes), engine::Vector3(0, 0, 0));
  // The activated bar makes itself reachable through the static Instance.
  EXPECT_EQ(UINavigationBar::Instance, bar_);
}

TEST_F(UIScreenTest, NestedChangeLeavesTheShownScreenAndTheNavigatorInAgreement) {
  // A listener subscribed before the screens would otherwise show the inner screen first and
  // then have the outer one show itself over it.
  auto redirect = UIController::OnGameScreenChanged.Subscribe([](GS s, Tab, const UIController::Params&) {
    if (s == GS::Legal) UIController::OpenScreen(GS::HomeScreen);
  });
  // Created after the redirect, so both screens hear the Legal change later than the listener that
  // asks for HomeScreen.
  auto& legal = MakeScreen(GS::Legal, false, false);
  auto& home = MakeScreen(GS::HomeScreen, false, false);
  UIController::OpenScreen(GS::Legal);
  // Legal runs through to the end and is then replaced by HomeScreen. Neither screen has an alpha
  // group, so Legal is hidden at once and no frame has to be stepped.
  EXPECT_EQ(UIController::CurrentGameScreen(), GS::HomeScreen);
  EXPECT_TRUE(home.content->ActiveSelf());
  EXPECT_FALSE(legal.content->ActiveSelf());
}

}  // namespace
