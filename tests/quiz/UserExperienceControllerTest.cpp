// The first-time-user level on the real parts: the tutorial puts the player in, the diamond-card
// introduction on the bank tab takes the player out, the coin-bar cap follows the level, and the
// guiding dialogs and FTUE analytics come at the right moments.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/AppStartController.h"
#include "core/Balancing.h"
#include "core/BoolVariable.h"
#include "core/IntVariable.h"
#include "economy/Currency.h"
#include "economy/CurrencyConverterController.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "platform/Json.h"
#include "platform/PlayerPrefs.h"
#include "quiz/QuizController.h"
#include "quiz/TutorialController.h"
#include "quiz/UIQuizAnswer.h"
#include "quiz/UserExperienceController.h"
#include "quiz/UserExperienceData.h"
#include "server/AnalyticsController.h"
#include "tests/support/DataFolderTest.h"
#include "ui/FeedbackScreenType.h"
#include "ui/SpriteAtlasController.h"
#include "ui/UIController.h"
#include "ui/UIFeedbackController.h"
#include "ui/UiInappNotification.h"

namespace {

using namespace com::ondrel::Velmora;
using ScriptableObjects::Variables::BoolVariable;
using ScriptableObjects::Variables::IntVariable;
using Tutorial::TutorialController;
using Tutorial::UserExperienceController;
using Tutorial::UserExperienceData;
using UI::FeedbackScreenType;
using GS = UI::UIController::GameScreen;
using Tab = UI::UIController::GameScreenTab;
using Step = TutorialController::TutorialStep;
using Level = UserExperienceData::UserExperience;

// Serves as the level-0 card's requirement and as the expected cap at the default level. It
// differs from the first-time-user cap of 100, so a test can tell which source set the cap.
constexpr int kLevelZeroCardCoins = 250;

// Each test launches the real components on stored preferences, drives them through screens, steps
// or static events, and reads back dialogs and analytics. Preferences must be written before
// Launch when the start-up is to see them.
class UserExperienceControllerTest : public testing_support::DataFolderTest {
 protected:
  UserExperienceControllerTest() : DataFolderTest("prefs.json") {}

  // The parts the level works with, then the start-up's end, which loads the level.
  void Launch(bool withCards = true) {
    engine::Application::SetDataPath(VELMORA_DATA_DIR);
    auto& root = engine_->CreateScene("Test").CreateGameObject("Game");
    auto& balancing = root.AddComponent<Balancing>();
    if (withCards) {
      // Gives levels 0 to 3 the requirements 250, 500, 750 and 1000. With withCards false the list
      // stays empty, which leaves the default level no card to take its cap from.
      for (int level = 0; level <= 3; ++level) {
        DiamondCardData card;
        card.Level = level;
        card.CoinRequirement = kLevelZeroCardCoins * (level + 1);
        balancing.DiamondCardData.push_back(card);
      }
    }
    root.AddComponent<SpriteAtlasController>();
    root.AddComponent<Scripts::AnalyticsController>();
    root.AddComponent<Scripts::CurrencyConverterController>();
    feedback_ = &root.AddComponent<UI::UIFeedbackController>();
    tutorial_ = &root.AddComponent<TutorialController>();
    controller_ = &root.AddComponent<UserExperienceController>();
    // Subscribed before the start-up's end is raised, so dialogs and events that the launch causes
    // are recorded too; a test that wants its own action alone calls Forget first.
    events_ += UI::UIFeedbackController::OnFeedbackScreenOpened.Subscribe(
        [this](const UI::FeedbackScreenDataPtr& data) { dialogs_.push_back(data->Type); });
    events_ += Scripts::AnalyticsController::OnAnalyticsEvent.Subscribe(
        [this](const std::string& name, const Scripts::AnalyticsController::Properties& p) {
          // Other analytics are ignored. The properties are kept as JSON text, so the expected
          // values must match it exactly.
          if (name == "FTUE") ftue_.push_back(platform::Json::Dump(p));
        });
    // One frame lets the new components run before they are told that the start-up is over.
    engine_->StepFrames(1);
    AppStartController::OnAppStartFinished.Raise();
  }

  // Reads the stored preference and not the live object, so a level that changed in memory without
  // being stored is noticed.
  static Level StoredLevel() {
    return static_cast<Level>(
        platform::PlayerPrefs::GetInt(UserExperienceData::CurrentUserExperienceKey, 0));
  }
  static int Cap() {
    return IntVariable::GetShared(UserExperienceController::MaxCoinFillbarAmountName).Value;
  }
  // Emptying first makes the amount exact whatever the shared balance held, which matters for
  // cases that lie one coin apart.
  static void SetCoins(int amount) {
    auto& coins = Currency::GetShared(CurrencyType::Coin);
    coins.Remove(coins.Amount());
    coins.Add(amount);
  }
  // Leaves the screen first, since opening the current screen again does nothing.
  static void Open(GS screen, Tab tab = Tab::None) {
    UI::UIController::OpenScreen(GS::Settings);
    UI::UIController::OpenScreen(screen, tab);
  }
  // A player closing and reopening the game.
  void Restart() {
    // The recorders hang on static events and Launch subscribes them again. Without this clearing,
    // a second launch would record every dialog and event twice.
    events_.Clear();
    engine_.reset();
    StartApp();
  }
  // Both lists belong to the fixture and survive Restart, so entries of an earlier case stay until
  // they are cleared here.
  void Forget() {
    dialogs_.clear();
    ftue_.clear();
  }

  // These three point into the scene that the engine owns. They are set by Launch and no longer
  // valid after Restart until the next Launch.
  UI::UIFeedbackController* feedback_ = nullptr;
  TutorialController* tutorial_ = nullptr;
  UserExperienceController* controller_ = nullptr;
  engine::Subscriptions events_;
  std::vector<FeedbackScreenType> dialogs_;
  std::vector<std::string> ftue_;
};

// Each row is a complete run: stored preferences, launch, coins, one action, then the level, cap,
// dialog and analytics that must result.
TEST_F(UserExperienceControllerTest, Level_MovesOnlyByTheTutorialAndTheDiamondCardIntroduction) {
  enum class Action { None, TutorialStep, Screen };
  struct Case {
    const char* name;
    // Without a value nothing is written, as on a fresh install, which is a different start from a
    // stored Default.
    std::optional<Level> stored;
    bool existingUser;  // the converter's save upgrade ran
    bool seenIntroduction;
    int coins;
    Action action;
    // Read for the TutorialStep action alone, as screen and tab are for Screen; in other rows
    // these are fillers.
    Step step;
    GS screen;
    Tab tab;
    Level expected;
    int expectedCap;
    // An empty value is a demand too: no dialog may have opened. A null ftue likewise means that
    // no FTUE event was sent.
    std::optional<FeedbackScreenType> dialog;
    const char* ftue;
  };
  const std::optional<FeedbackScreenType> none;
  // The bank rows lie on both sides of the cap of 100: 99 coins change nothing, while 100 open the
  // card dialog, end the level and raise the cap to 250. The upgraded save gets the same dialog
  // with 0 coins, so a full bar is not what triggers it there.
  const Case cases[] = {
      {"a fresh install starts at the default level with the level-0 card's cap", std::nullopt,
       false, false, 0, Action::None, Step::AboutCategories, GS::None, Tab::None, Level::Default,
       kLevelZeroCardCoins, none, nullptr},
      {"a stored first-time user loads with the shared cap", Level::FirstTimeUser, false, false, 0,
       Action::None, Step::AboutCategories, GS::None, Tab::None, Level::FirstTimeUser, 100, none,
       nullptr},
      {"the tutorial reaching the category choice enters the level", std::nullopt, false, false, 0,
       Action::TutorialStep, Step::ChooseCategories, GS::None, Tab::None, Level::FirstTimeUser, 100,
       none, R"({"Step":"FTUEStarted"})"},
      {"later tutorial steps enter nothing", std::nullopt, false, false, 0, Action::TutorialStep,
       Step::BackToHomeScreen, GS::None, Tab::None, Level::Default, kLevelZeroCardCoins, none,
       nullptr},
      {"the bank tab below the cap keeps the level", Level::FirstTimeUser, false, false, 99,
       Action::Screen, Step::AboutCategories, GS::Bank, Tab::Bank_Bank, Level::FirstTimeUser, 100,
       none, nullptr},
      {"the bank tab with a full bar introduces the card and ends the level", Level::FirstTimeUser,
       false, false, 100, Action::Screen, Step::AboutCategories, GS::Bank, Tab::Bank_Bank,
       Level::Default, kLevelZeroCardCoins, FeedbackScreenType::TutorialUnlockDiamondCard,
       R"({"Step":"DiamondCardUnlocked"})"},
      {"another bank tab introduces nothing", Level::FirstTimeUser, false, false, 100,
       Action::Screen, Step::AboutCategories, GS::Bank, Tab::Bank_Vouchers, Level::FirstTimeUser,
       100, none, nullptr},
      {"a seen introduction never comes again", Level::FirstTimeUser, false, true, 500,
       Action::Screen, Step::AboutCategories, GS::Bank, Tab::Bank_Bank, Level::FirstTimeUser, 100,
       none, nullptr},
      {"an upgraded save sees the introduction without being a first-time user", std::nullopt, true,
       false, 0, Action::Screen, Step::AboutCategories, GS::Bank, Tab::Bank_Bank, Level::Default,
       kLevelZeroCardCoins, FeedbackScreenType::TutorialUnlockDiamondCard,
       R"({"Step":"DiamondCardUnlocked"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous app is gone before the preferences are emptied, so nothing it stores while
    // closing can reach this row.
    Restart();
    platform::PlayerPrefs::DeleteAll();
    if (c.stored)
      platform::PlayerPrefs::SetInt(UserExperienceData::CurrentUserExperienceKey,
                                    static_cast<int>(*c.stored));
    if (c.existingUser) UserExperienceController::SetExistingUserState();
    UserExperienceController::SetHasSeenDiamondCardIntroduction(c.seenIntroduction);
    Launch();
    SetCoins(c.coins);
    // Placed after the launch and the coin change, so that the lists hold what the row's action
    // causes and nothing else.
    Forget();
    if (c.action == Action::TutorialStep) tutorial_->SetCurrentTutorialStep(c.step);
    if (c.action == Action::Screen) Open(c.screen, c.tab);

    // The level is checked in the store and in the shared object, and the cap must agree with it,
    // since the three could drift apart.
    EXPECT_EQ(StoredLevel(), c.expected);
    EXPECT_EQ(UserExperienceData::GetShared().Value(), c.expected);
    EXPECT_EQ(Cap(), c.expectedCap);
    if (c.dialog) {
      EXPECT_EQ(dialogs_, std::vector<FeedbackScreenType>{*c.dialog});
    } else {
      EXPECT_TRUE(dialogs_.empty());
    }
    if (c.ftue) {
      EXPECT_EQ(ftue_, std::vector<std::string>{c.ftue});
    } else {
      EXPECT_TRUE(ftue_.empty());
    }
  }
}

TEST_F(UserExperienceControllerTest,
       DiamondCardIntroduction_ShowsTheFirstCardEndsTheBoostAndLasts) {
  platform::PlayerPrefs::SetInt(UserExperienceData::CurrentUserExperienceKey, 1);
  Launch();
  auto& boost = BoolVariable::GetShared(UserExperienceController::BoostModeName);
  // Switched on first, so that finding it off later is the introduction's doing.
  boost.SetValue(true);
  SetCoins(100);
  Open(GS::Bank, Tab::Bank_Bank);

  const auto record =
      feedback_->GetFeedbackScreenData(FeedbackScreenType::TutorialUnlockDiamondCard);
  ASSERT_NE(record, nullptr);
  // The record is filled in for the first card: level 0 goes with picture number 01.
  EXPECT_EQ(record->UpgradeLevel, 0);
  EXPECT_EQ(record->ImageSpriteString, "Image_Card_01");
  EXPECT_FALSE(boost.Value);
  // The fallback is true, so a missing key would fail here; an explicitly stored false is needed
  // to pass.
  EXPECT_FALSE(platform::PlayerPrefs::GetBool(UserExperienceController::BoostModeName, true));
  EXPECT_TRUE(UserExperienceController::HasSeenDiamondCardIntroduction());
  EXPECT_TRUE(UserExperienceController::HasUnlockedDiamondCard());

  // The level and the flags outlive the run; the bank shows nothing more.
  ASSERT_TRUE(platform::PlayerPrefs::Save());
  Restart();
  Launch();
  EXPECT_EQ(StoredLevel(), Level::Default);
  EXPECT_TRUE(UserExperienceController::HasSeenDiamondCardIntroduction());
  // Far above the level-0 card's cap of 250, so it is not a lack of coins that keeps the dialog
  // away.
  SetCoins(5000);
  Forget();
  Open(GS::Bank, Tab::Bank_Bank);
  EXPECT_TRUE(dialogs_.empty());
}

TEST_F(UserExperienceControllerTest, HomeScreen_ShowsTheCoinBoostOnceAfterTheTutorialThenTheCap) {
  platform::PlayerPrefs::SetInt(UserExperienceData::CurrentUserExperienceKey, 1);
  Launch();
  // Equal to the cap, so the bar is full in all the stages below; what changes is the tutorial
  // step and whether the boost message was seen.
  SetCoins(100);

  // During the tutorial's first two steps the home screen only checks the coin bar.
  Open(GS::HomeScreen);
  EXPECT_EQ(dialogs_, std::vector<FeedbackScreenType>{FeedbackScreenType::TutorialCoinCapReached});
  EXPECT_FALSE(UserExperienceController::HasSeenCoinBoostActiveFeedback());

  tutorial_->SetCurrentTutorialStep(Step::BackToHomeScreen);
  Forget();
  Open(GS::HomeScreen);
  // The cap message could also apply with a full bar, but the boost message comes alone the first
  // time after the tutorial steps.
  EXPECT_EQ(dialogs_, std::vector<FeedbackScreenType>{FeedbackScreenType::CoinBoostActive});
  EXPECT_EQ(ftue_, std::vector<std::string>{R"({"Step":"CoinBoostActivated"})"});
  EXPECT_TRUE(UserExperienceController::HasSeenCoinBoostActiveFeedback());

  Forget();
  // Two visits give two cap dialogs and two analytics steps: unlike the boost message, this one is
  // not limited to a single showing.
  Open(GS::HomeScreen);
  Open(GS::HomeScreen);
  EXPECT_EQ(dialogs_,
            (std::vector<FeedbackScreenType>{FeedbackScreenType::TutorialCoinCapReached,
                                             FeedbackScreenType::TutorialCoinCapReached}));
  EXPECT_EQ(ftue_, (std::vector<std::string>{R"({"Step":"BoostBarFilled"})",
                                             R"({"Step":"BoostBarFilled"})"}));
}

// The banner's status is raised directly, so no real notification is needed. A dialog requires all
// of these: the banner hides, the level is first-time user, the coins are at least 100, and the
// screen is not the bank.
TEST_F(UserExperienceControllerTest, RewardBannerHiding_ReopensTheCoinCapWhileTheBarIsFull) {
  struct Case {
    const char* name;
    Level level;
    int coins;
    GS screen;
    bool shown;  // the banner's new status
    bool expectDialog;
  };
  const Case cases[] = {
      {"a hidden banner with a full bar", Level::FirstTimeUser, 100, GS::HomeScreen, false, true},
      {"above the cap too", Level::FirstTimeUser, 150, GS::Quiz, false, true},
      {"a banner that appears", Level::FirstTimeUser, 100, GS::HomeScreen, true, false},
      {"one coin short", Level::FirstTimeUser, 99, GS::HomeScreen, false, false},
      {"on the bank screen", Level::FirstTimeUser, 100, GS::Bank, false, false},
      {"at the default level", Level::Default, 5000, GS::HomeScreen, false, false},
  };
  Launch();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The shared object is set directly because the app is launched once for all rows; the level
    // left by the previous row is replaced here.
    UserExperienceData::GetShared().SetValue(c.level);
    SetCoins(c.coins);
    Open(c.screen, Tab::None);
    // Opening the home screen with a full bar can bring the cap dialog by itself, so what came
    // before the banner is dropped.
    Forget();
    // Twice: there is no seen-flag, so each hiding banner asks again.
    Notification::UiInappNotification::OnNotificationStatusChanged.Raise(c.shown);
    Notification::UiInappNotification::OnNotificationStatusChanged.Raise(c.shown);
    EXPECT_EQ(dialogs_.size(), c.expectDialog ? 2u : 0u);
    for (auto type : dialogs_) EXPECT_EQ(type, FeedbackScreenType::TutorialCoinCapReached);
  }
}

TEST_F(UserExperienceControllerTest, QuizAnalytics_AreSentAtTheFirstTimeUserLevelOnly) {
  using QuizState = Quiz::QuizController::QuizState;
  Launch();
  for (Level level : {Level::FirstTimeUser, Level::Default}) {
    SCOPED_TRACE(UserExperienceData::Name(level));
    UserExperienceData::GetShared().SetValue(level);
    Forget();
    // The events carry null in place of quiz data and answers, so the analytics must follow from
    // the state and the kind of event. Five events are raised and four steps expected: one of Init
    // and Countdown is silent.
    Quiz::QuizController::OnQuizStateChanged.Raise(QuizState::Init, nullptr);
    Quiz::QuizController::OnQuizStateChanged.Raise(QuizState::Countdown, nullptr);
    Quiz::UIQuizAnswer::OnAnswerCorrect.Raise(nullptr);
    Quiz::UIQuizAnswer::OnAnswerWrong.Raise(nullptr);
    Quiz::QuizController::OnQuizStateChanged.Raise(QuizState::Finish, nullptr);
    if (level == Level::FirstTimeUser) {
      EXPECT_EQ(ftue_, (std::vector<std::string>{
                           R"({"Quiz":"QuizStarted"})", R"({"Quiz":"QuestionCorrect"})",
                           R"({"Quiz":"QuestionWrong"})", R"({"Quiz":"QuizFinished"})"}));
    } else {
      EXPECT_TRUE(ftue_.empty());
    }
  }
}

TEST_F(UserExperienceControllerTest, DefaultLevelWithoutItsCardInTheTuning_KeepsTheCap) {
  Launch(false);
  // Puts the cap at a known 100 first. The change to Default then looks for a level-0 card, finds
  // none, and must leave that 100 in place.
  UserExperienceData::GetShared().SetValue(Level::FirstTimeUser);
  ASSERT_EQ(Cap(), 100);
  UserExperienceData::GetShared().SetValue(Level::Default);
  EXPECT_EQ(Cap(), 100);
  const auto& lines = engine::Log::Captured();
  // Searches all captured lines, since the launch and the level changes may have logged others
  // around this one.
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const auto& line) {
    return line.text ==
           "UserExperienceController | No diamond card of level 0; coin-bar cap kept at 100";
  }));
}

TEST_F(UserExperienceControllerTest, Quit_ResetsTheLevelsLogCopyUnlessTurnedOff) {
  for (bool reset : {true, false}) {
    SCOPED_TRACE(reset ? "reset on quit" : "kept on quit");
    Restart();
    Launch();
    // Set after Launch because every launch creates a new controller, with its own value of this
    // flag.
    controller_->resetUserExperienceOnAppQuit = reset;
    UserExperienceData::GetShared().SetValue(Level::FirstTimeUser);
    engine_->Quit();
    // Cleared after quitting, so that the first captured line is the one written by the SetValue
    // below.
    engine::Log::ClearCaptured();
    // The store keeps the level either way; only the copy in the log line differs.
    EXPECT_EQ(StoredLevel(), Level::FirstTimeUser);
    // The same level is set again on purpose: the line is logged even without a change, and its
    // left side reveals the copy, Default after a reset or FirstTimeUser when kept.
    UserExperienceData::GetShared().SetValue(Level::FirstTimeUser);
    ASSERT_FALSE(engine::Log::Captured().empty());
    EXPECT_EQ(engine::Log::Captured().front().text,
              reset ? "CurrentUserExperience: Default -> FirstTimeUser"
                    : "CurrentUserExperience: FirstTimeUser -> FirstTimeUser");
  }
}

}  // namespace
