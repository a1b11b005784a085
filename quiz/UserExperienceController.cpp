/*
 * Moves the player into and out of the first-time-user level and ties the coin-bar cap, some
 * one-time dialogs and the tutorial analytics to it. The level starts at the ChooseCategories step
 * and ends when the diamond card is introduced on the bank tab. Each level change comes back
 * through OnUserExperienceChanged, where the cap is recalculated. Screen changes and closing
 * notifications trigger the dialog checks, which read the coins, that cap and flags kept in
 * PlayerPrefs.
 */
#include "quiz/UserExperienceController.h"

#include <string>

#include "core/AppStartController.h"
#include "core/Balancing.h"
#include "core/BoolVariable.h"
#include "core/IntVariable.h"
#include "economy/Currency.h"
#include "economy/CurrencyConverterController.h"
#include "engine/Log.h"
#include "platform/PlayerPrefs.h"
#include "quiz/UIQuizAnswer.h"
#include "server/AnalyticsController.h"
#include "ui/FeedbackScreenType.h"
#include "ui/SpriteAtlasController.h"
#include "ui/UIFeedbackController.h"
#include "ui/UiInappNotification.h"

namespace com::ondrel::Velmora::Tutorial {

namespace {

using Tutorial::UserExperienceData;
using UI::UIController;
using GS = UIController::GameScreen;
using Tab = UIController::GameScreenTab;
using Step = TutorialController::TutorialStep;
using QuizState = Quiz::QuizController::QuizState;

void OpenDialog(UI::FeedbackScreenType type) {
  if (UI::UIFeedbackController::Instance)
    UI::UIFeedbackController::Instance->OpenFeedbackScreen(type);
}

void LogStep(const std::string& parameter, const std::string& value) {
  if (Scripts::AnalyticsController::Instance)
    Scripts::AnalyticsController::Instance->LogTutorialEvent("FTUE", parameter, value);
}

}  // namespace

// This flag and the two below are stored in PlayerPrefs, so they outlast a restart; a flag that
// was never written reads as false.
bool UserExperienceController::HasSeenCoinBoostActiveFeedback() {
  return platform::PlayerPrefs::GetBool(HasSeenCoinBoostActiveFeedbackKey, false);
}
void UserExperienceController::SetHasSeenCoinBoostActiveFeedback(bool value) {
  platform::PlayerPrefs::SetBool(HasSeenCoinBoostActiveFeedbackKey, value);
}
bool UserExperienceController::HasSeenDiamondCardIntroduction() {
  return platform::PlayerPrefs::GetBool(HasSeenDiamondCardIntroductionKey, false);
}
void UserExperienceController::SetHasSeenDiamondCardIntroduction(bool value) {
  platform::PlayerPrefs::SetBool(HasSeenDiamondCardIntroductionKey, value);
}
bool UserExperienceController::HasUnlockedDiamondCard() {
  return platform::PlayerPrefs::GetBool(HasUnlockedDiamondCardKey, false);
}
void UserExperienceController::SetHasUnlockedDiamondCard(bool value) {
  platform::PlayerPrefs::SetBool(HasUnlockedDiamondCardKey, value);
}

// With the card marked as unlocked, CheckToIntroduceDiamondCard no longer asks for a full coin
// bar, so the introduction comes at the next visit to the bank tab.
void UserExperienceController::SetExistingUserState() {
  SetHasUnlockedDiamondCard(true);
}

// References set beforehand are kept; the rest fall back to the shared objects, so that a cap or
// boost value written here reaches others who use the same shared variable.
void UserExperienceController::Awake() {
  using ::ScriptableObjects::Variables::BoolVariable;
  using ::ScriptableObjects::Variables::IntVariable;
  if (!userExperience) userExperience = &UserExperienceData::GetShared();
  if (!isBoostModeActive) isBoostModeActive = &BoolVariable::GetShared(BoostModeName);
  if (!coins) coins = &Currency::GetShared(CurrencyType::Coin);
  if (!maxCoinFillbarAmount)
    maxCoinFillbarAmount = &IntVariable::GetShared(MaxCoinFillbarAmountName);
}

void UserExperienceController::OnEnable() {
  subscriptions_ += Notification::UiInappNotification::OnNotificationStatusChanged.Subscribe(
      [this](bool isShown) { HandleOnNotificationStatusChanged(isShown); });
  subscriptions_ += UIController::OnGameScreenChanged.Subscribe(
      [this](GS screen, Tab tab, const UIController::Params&) {
        HandleOnGameScreenChanged(screen, tab);
      });
  subscriptions_ += TutorialController::OnCurrentTutorialStepChanged.Subscribe(
      [this](Step step) { HandleOnCurrentTutorialStepChanged(step); });
  subscriptions_ += UserExperienceData::OnUserExperienceChanged.Subscribe(
      [this](UserExperience level) { HandleOnUserExperienceChanged(level); });
  subscriptions_ +=
      AppStartController::OnAppStartFinished.Subscribe([this] { HandleOnAppStartFinished(); });
  subscriptions_ += Quiz::QuizController::OnQuizStateChanged.Subscribe(
      [this](QuizState state, const Quiz::QuizQuestionPtr&) { HandleOnQuizStateChanged(state); });
  // Right and wrong answers are logged from the answer events, since the quiz state handler
  // reports just the start and the end of a round.
  subscriptions_ += Quiz::UIQuizAnswer::OnAnswerCorrect.Subscribe(
      [this](Quiz::UIQuizAnswer*) { LogQuizEvent("QuestionCorrect"); });
  subscriptions_ += Quiz::UIQuizAnswer::OnAnswerWrong.Subscribe(
      [this](Quiz::UIQuizAnswer*) { LogQuizEvent("QuestionWrong"); });
}

void UserExperienceController::OnDisable() {
  subscriptions_.Clear();
}

void UserExperienceController::OnApplicationQuit() {
  if (resetUserExperienceOnAppQuit && userExperience) userExperience->ResetInMemoryCopy();
}

// Without the level object the player counts as not first-time, which turns off the coin-bar
// dialog, the coin boost dialog and the quiz logging.
bool UserExperienceController::IsFirstTimeUser() {
  return userExperience && userExperience->IsFirstTimeUser();
}

void UserExperienceController::HandleOnAppStartFinished() {
  if (userExperience) userExperience->Load();
}

void UserExperienceController::HandleOnCurrentTutorialStepChanged(Step newTutorialStep) {
  // The only way into the first-time-user level.
  if (newTutorialStep != Step::ChooseCategories || !userExperience) return;
  userExperience->SetValue(UserExperience::FirstTimeUser);
  LogStep("Step", "FTUEStarted");
}

// Sets the coin-bar cap for the new level. First-time users get the tuned value, or the built-in
// default of BalancingValues when no Balancing exists; everyone else gets the coin requirement of
// their highest card level.
void UserExperienceController::HandleOnUserExperienceChanged(UserExperience newUserExperience) {
  if (!maxCoinFillbarAmount) return;
  if (newUserExperience == UserExperience::FirstTimeUser) {
    maxCoinFillbarAmount->SetValue(Balancing::Instance ? Balancing::Instance->FtuCoinBarMaxShared
                                                       : BalancingValues{}.FtuCoinBarMaxShared);
    return;
  }
  const int level = Scripts::CurrencyConverterController::GetHighestCardUpgradeLevel();
  const auto* converter = Scripts::CurrencyConverterController::Instance;
  const DiamondCardData* card = converter ? converter->GetDiamondCardDataByLevel(level) : nullptr;
  if (!card) {
    // Without the card row in the tuning values the cap stays as it was.
    engine::Log::Warning("UserExperienceController | No diamond card of level " +
                         std::to_string(level) + "; coin-bar cap kept at " +
                         std::to_string(maxCoinFillbarAmount->Value));
    return;
  }
  maxCoinFillbarAmount->SetValue(card->CoinRequirement);
}

// The bar is full from the cap upwards: with a cap of 500, 499 coins do nothing and 500 open the
// dialog. The bank screen is left out because the card introduction has its own check there.
void UserExperienceController::CheckToShowCoinbarFilled() {
  if (!IsFirstTimeUser() || UIController::CurrentGameScreen() == GS::Bank) return;
  if (!coins || !maxCoinFillbarAmount || coins->Amount() < maxCoinFillbarAmount->Value) return;
  // No seen-flag: the dialog comes back at every trigger while the bar stays full.
  OpenDialog(UI::FeedbackScreenType::TutorialCoinCapReached);
  LogStep("Step", "BoostBarFilled");
}

void UserExperienceController::HandleOnNotificationStatusChanged(bool isShown) {
  // Checked when a notification goes away, not when it appears, so that the dialog does not open
  // at the same moment as the notification.
  if (!isShown) CheckToShowCoinbarFilled();
}

void UserExperienceController::HandleOnGameScreenChanged(GS screen, Tab tab) {
  if (screen == GS::HomeScreen) {
    if (!IsFirstTimeUser()) return;
    // Without the tutorial component the tutorial counts as done.
    const Step step = TutorialController::Instance
                          ? TutorialController::Instance->CurrentTutorialStep()
                          : Step::Finish;
    // Relies on the order of the TutorialStep values: steps declared before BackToHomeScreen are
    // too early for the boost dialog. Before that step, or once the boost dialog was seen, the
    // visit is used for the full-bar check instead; a visit that shows the boost dialog skips that
    // check, so the two do not open together.
    if (step < Step::BackToHomeScreen || HasSeenCoinBoostActiveFeedback()) {
      CheckToShowCoinbarFilled();
      return;
    }
    OpenDialog(UI::FeedbackScreenType::CoinBoostActive);
    SetHasSeenCoinBoostActiveFeedback(true);
    LogStep("Step", "CoinBoostActivated");
  } else if (screen == GS::Bank && tab == Tab::Bank_Bank) {
    CheckToIntroduceDiamondCard();
  }
}

// Introduces the diamond card once and ends the first-time-user level. The seen flag stops every
// later visit, so the state changes below it do not repeat.
void UserExperienceController::CheckToIntroduceDiamondCard() {
  if (HasSeenDiamondCardIntroduction()) return;
  const int cap = maxCoinFillbarAmount ? maxCoinFillbarAmount->Value : 0;
  // An unlocked card passes whatever the coins are; otherwise the bar must be full. With a cap of
  // 500, 300 coins return here unless the card is already unlocked. Missing coins count as not
  // full, and a missing cap variable counts as a cap of 0.
  if (!HasUnlockedDiamondCard() && (!coins || coins->Amount() < cap)) return;

  if (auto* feedback = UI::UIFeedbackController::Instance) {
    // The data is completed before the dialog opens, with level 0 used for both the card and its
    // background so that they match. If the controller or the data is missing, the dialog is left
    // out and the steps below still run.
    if (auto data =
            feedback->GetFeedbackScreenData(UI::FeedbackScreenType::TutorialUnlockDiamondCard)) {
      data->UpgradeLevel = 0;
      data->ImageSpriteString = SpriteAtlasController::GetCardBackgroundSpriteNameByLevel(0, false);
      feedback->OpenFeedbackScreen(data);
    }
  }
  SetHasSeenDiamondCardIntroduction(true);
  SetHasUnlockedDiamondCard(true);
  // The only way out of the first-time-user level; the cap follows the level.
  if (userExperience) userExperience->SetValue(UserExperience::Default);
  if (isBoostModeActive) isBoostModeActive->SetValue(false);
  // LogStep does not look at the level, so this entry is still written after the switch to
  // Default; LogQuizEvent does look and goes quiet from then on.
  LogStep("Step", "DiamondCardUnlocked");
}

// States other than Init and Finish are not logged.
void UserExperienceController::HandleOnQuizStateChanged(QuizState state) {
  if (state == QuizState::Init)
    LogQuizEvent("QuizStarted");
  else if (state == QuizState::Finish)
    LogQuizEvent("QuizFinished");
}

// The single place that limits quiz logging to first-time users, so the event handlers can call it
// without checking.
void UserExperienceController::LogQuizEvent(const char* value) {
  if (IsFirstTimeUser()) LogStep("Quiz", value);
}

}  // namespace com::ondrel::Velmora::Tutorial
