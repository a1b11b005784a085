// The frame-rate limiter on the test clock: what restores 60 at once, what arms the one-second
// drop to the idle rate, and what the drop goes to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Balancing.h"
#include "core/BoolVariable.h"
#include "core/FPSLimiter.h"
#include "core/GameState.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "quiz/QuizController.h"
#include "quiz/TutorialController.h"
#include "quiz/UIQuizAnswer.h"
#include "tests/support/TestApp.h"
#include "ui/InappNotificationController.h"
#include "ui/UIController.h"
#include "ui/UIFeedbackController.h"
#include "ui/UiInappNotification.h"

namespace {

using namespace com::ondrel::Velmora;
using engine::PointerEvent;

// Do() turns each act into a queued pointer event plus one stepped frame, a static event raised
// directly, a change to a shared value, or nothing. The raised events need no sender in the scene,
// so SetUp adds no quiz, dialog or banner objects.
enum class Act {
  Wait,          // nothing happens
  Press,         // the primary pointer goes down
  Release,       // the primary pointer comes up
  Move,          // another pointer moves
  QuizStep,      // the quiz changes state
  BannerIn,      // a reward banner slides in
  BannerOut,     // it slides out
  RewardShown,   // a reward banner is shown from the queue
  AnswerTap,     // an answer of the quiz is tapped
  DialogOpens,   // a dialog opens
  ToQuizScreen,  // the quiz screen opens
  ToHomeScreen,  // the home screen opens
  EnergySaveOn,  // the player turns energy-save mode on
  Tuning45,      // tuning values arrive with LimitFrameRate 45
};

struct Step {
  Act act;
  // Zero skips the wait, so the rate is read straight after the act and an immediate change is
  // proved. A pointer act still steps the one frame that delivers it.
  double thenWait;  // seconds stepped after the act
  int expectedRate;
};

struct Case {
  // Becomes the suffix of the generated test name, so it has to be unique in the table and free of
  // spaces and punctuation.
  const char* name;
  bool inTutorial;
  std::vector<Step> steps;
};

const Case kCases[] = {
    {"EnabledDropsToTheIdleRateAfterOneSecond",
     false,
     {{Act::Wait, 0.9, 60}, {Act::Wait, 0.2, 30}}},
    {"HoldingKeeps60AndReleaseDropsOneSecondLater",
     false,
     {{Act::Wait, 1.2, 30},
      {Act::Press, 0, 60},
      {Act::Wait, 3, 60},
      {Act::Release, 0.9, 60},
      {Act::Wait, 0.2, 30}}},
    {"AnyPointerEventRestores60AtOnce", false, {{Act::Wait, 1.2, 30}, {Act::Move, 0, 60}}},
    {"TwoReleasesDropOneSecondAfterTheSecond",
     false,
     {{Act::Wait, 1.2, 30},
      {Act::Release, 0.5, 60},
      {Act::Release, 0.9, 60},
      {Act::Wait, 0.2, 30}}},
    {"QuizStepInsideTheSecondCancelsTheDrop",
     false,
     {{Act::Wait, 1.2, 30}, {Act::Release, 0.9, 60}, {Act::QuizStep, 3, 60}}},
    {"QuizStepRestores60", false, {{Act::Wait, 1.2, 30}, {Act::QuizStep, 0, 60}}},
    {"EnergySaveModeIsReadWhenTheDropHappens",
     false,
     {{Act::Wait, 1.2, 30},
      {Act::Press, 0, 60},
      {Act::Release, 0.5, 60},
      {Act::EnergySaveOn, 0.6, 15}}},
    {"TuningValueIsUsedByTheNextDropNotAtOnce",
     false,
     {{Act::Wait, 1.2, 30},
      {Act::Tuning45, 0.5, 30},
      {Act::Press, 0, 60},
      {Act::Release, 1.1, 45}}},
    {"BannerIn60AndOutDropsOneSecondLater",
     false,
     {{Act::Wait, 1.2, 30},
      {Act::BannerIn, 3, 60},
      {Act::BannerOut, 0.9, 60},
      {Act::Wait, 0.2, 30}}},
    {"AShownRewardRestores60", false, {{Act::Wait, 1.2, 30}, {Act::RewardShown, 0, 60}}},
    {"AnAnswerTapRestores60", false, {{Act::Wait, 1.2, 30}, {Act::AnswerTap, 0, 60}}},
    {"DialogArmsTheDrop",
     false,
     {{Act::Wait, 1.2, 30}, {Act::QuizStep, 0.5, 60}, {Act::DialogOpens, 1.1, 30}}},
    {"QuizScreenDoesNotArmOtherScreensDo",
     false,
     {{Act::Wait, 1.2, 30},
      {Act::QuizStep, 0, 60},
      {Act::ToQuizScreen, 2, 60},
      {Act::ToHomeScreen, 1.1, 30}}},
    {"TutorialNeverLowersTheRate",
     true,
     {{Act::Wait, 2, 60},
      {Act::Press, 0, 60},
      {Act::Release, 2, 60},
      {Act::DialogOpens, 2, 60},
      {Act::ToHomeScreen, 2, 60}}},
};

class FPSLimiterTest : public testing_support::EngineTest,
                       public ::testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    // With 0.05-second frames, a release followed by 0.9 seconds is about 0.95 seconds old, and
    // 0.2 more makes it 1.15. Both checks stay clear of the limit; much longer frames would blur
    // them.
    Eng().SetFrameSeconds(0.05);
    auto& root = SceneRef().CreateGameObject("Core");
    balancing_ = &root.AddComponent<Balancing>();
    // Added before the limiter, so the limiter can find it however early it looks.
    if (GetParam().inTutorial) root.AddComponent<Tutorial::TutorialController>();
    root.AddComponent<FPSLimiter>();
    // The target rate is static and an earlier case may have left it at 30 or 15, so each case
    // starts from a known 60.
    engine::Time::SetTargetFrameRate(60);
  }

  void Do(Act act) {
    using UI::UIController;
    switch (act) {
      case Act::Wait:
        break;
      case Act::Press:
        // A queued event waits for a frame, hence the single step. That frame also counts toward
        // the second before the drop.
        engine::Input::Queue({PointerEvent::Type::Press, 10, 10, 0});
        Eng().StepFrames(1);
        break;
      case Act::Release:
        engine::Input::Queue({PointerEvent::Type::Release, 10, 10, 0});
        Eng().StepFrames(1);
        break;
      case Act::Move:
        // The last field is 1 here and 0 for the primary pointer, which shows that any pointer
        // restores the rate, not just the primary one.
        engine::Input::Queue({PointerEvent::Type::Move, 30, 10, 1});
        Eng().StepFrames(1);
        break;
      case Act::QuizStep:
        // No frame is stepped after a raise, yet the table expects 60 with a wait of zero, so the
        // limiter has to react inside the handler.
        Quiz::QuizController::OnQuizStateChanged.Raise(
            Quiz::QuizController::QuizState::NextQuestion, nullptr);
        break;
      case Act::BannerIn:
        Notification::UiInappNotification::OnNotificationStatusChanged.Raise(true);
        break;
      case Act::BannerOut:
        Notification::UiInappNotification::OnNotificationStatusChanged.Raise(false);
        break;
      case Act::RewardShown:
        Notification::InappNotificationController::OnShowRewardNotification.Raise({});
        break;
      case Act::AnswerTap:
        Quiz::UIQuizAnswer::OnAnswerLoggedIn.Raise(nullptr);
        break;
      case Act::DialogOpens:
        UI::UIFeedbackController::OnFeedbackScreenOpened.Raise(nullptr);
        break;
      case Act::ToQuizScreen:
        UIController::OnGameScreenChanged.Raise(UIController::GameScreen::Quiz,
                                                UIController::GameScreenTab::None, {});
        break;
      case Act::ToHomeScreen:
        UIController::OnGameScreenChanged.Raise(UIController::GameScreen::HomeScreen,
                                                UIController::GameScreenTab::None, {});
        break;
      case Act::EnergySaveOn:
        // Looked up by the name GameState uses, so this is the same flag object the game shares.
        // No other event is raised with it.
        ScriptableObjects::Variables::BoolVariable::GetShared(GameState::EnergySaveModeVariableName)
            .Value = true;
        break;
      case Act::Tuning45:
        // The field is set before the event, so a handler that reads it during the raise sees 45.
        // The table still expects 30 half a second later.
        balancing_->LimitFrameRate = 45;
        Balancing::OnBalancingUpdated.Raise();
        break;
    }
  }

  // Kept so that Tuning45 can change the value; the component belongs to the scene object, not to
  // the fixture.
  Balancing* balancing_ = nullptr;
};

TEST_P(FPSLimiterTest, TargetFrameRateFollowsThePolicy) {
  int index = 0;
  for (const Step& step : GetParam().steps) {
    Do(step.act);
    if (step.thenWait > 0) Eng().Advance(step.thenWait);
    // A mismatch does not end the loop, so one wrong step can make later ones fail too; look at
    // the lowest index first.
    EXPECT_EQ(engine::Time::TargetFrameRate(), step.expectedRate) << "after step " << index;
    ++index;
  }
}

INSTANTIATE_TEST_SUITE_P(Policy, FPSLimiterTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
