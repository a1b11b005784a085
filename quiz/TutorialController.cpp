/*
 * Moves the first-run tutorial through its steps and makes each step's screens appear. Dialog
 * answers, aborted video ads and the activities response all end in SetCurrentTutorialStep, which
 * stores the new step and raises OnCurrentTutorialStepChanged. The controller listens to that
 * event itself, so the screens open from its handler and not from the code that changed the step.
 * Raising the event again with the same step therefore repeats the step's actions, which is how
 * returning players and a failed activities request are served. LoadValues sets the step silently
 * and leaves the first action to a later screen change.
 */
#include "quiz/TutorialController.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Statics.h"
#include "offers/ActivitiesController.h"
#include "offers/FyberController.h"
#include "platform/PlayerPrefs.h"
#include "quiz/QuizCategoryController.h"
#include "quiz/QuizController.h"
#include "server/AnalyticsController.h"
#include "server/ServerCommunicationController.h"
#include "ui/UIFeedbackController.h"
#include "ui/UIFeedbackScreen.h"
#include "ui/UIWaitingSpinner.h"

namespace com::ondrel::Velmora::Tutorial {

TutorialController* TutorialController::Instance = nullptr;
engine::Event<TutorialController::TutorialStep> TutorialController::OnCurrentTutorialStepChanged;

namespace {

using GS = UI::UIController::GameScreen;
using Tab = UI::UIController::GameScreenTab;

// Shared by SaveValues, LoadValues and IsFirstAppStart. With another key, a stored tutorial would
// be missed and the app start would count as the first one.
constexpr const char* kTutorialStepKey = "TutorialStep";
// Older versions had more steps; their last one was stored as 26.
constexpr int kLegacyFinishValue = 26;

// The constant exists for its initialiser alone, which hands engine::Statics a callback that drops
// the instance pointer and all listeners of the static event.
[[maybe_unused]] const bool registered = engine::Statics::Register([] {
  TutorialController::Instance = nullptr;
  TutorialController::OnCurrentTutorialStepChanged.Clear();
});

void SetSpinner(bool isActive) {
  if (UI::UIWaitingSpinner::Instance) UI::UIWaitingSpinner::Instance->SetActive(isActive);
}

}  // namespace

void TutorialController::Awake() {
  Instance = this;
}

// The lambdas capture this, so the subscriptions must end with OnDisable. While the component is
// disabled, SetCurrentTutorialStep still stores and announces steps, but nothing here opens their
// screens.
void TutorialController::OnEnable() {
  subscriptions_ += UI::UIController::OnGameScreenChanged.Subscribe(
      [this](GS screen, Tab, const UI::UIController::Params&) { HandleOnGameScreenChanged(screen); });
  subscriptions_ += UI::UIFeedbackScreen::OnFeedbackScreenCallToAction.Subscribe(
      [this](const UI::FeedbackScreenDataPtr& data) { HandleOnFeedbackScreenCallToAction(data); });
  subscriptions_ += OnCurrentTutorialStepChanged.Subscribe(
      [this](TutorialStep step) { HandleOnCurrentTutorialStepChanged(step); });
  subscriptions_ +=
      Quiz::FyberController::OnVideoAdAborted.Subscribe([this] { HandleOnVideoAdAborted(); });
  subscriptions_ += Scripts::Server::ServerCommunicationController::OnServerRequestSuccess.Subscribe(
      [this](CustomEnum::RequestType type, const std::string&) { HandleOnServerRequestSuccess(type); });
  subscriptions_ += Scripts::Server::ServerCommunicationController::OnServerRequestFailed.Subscribe(
      [this](CustomEnum::RequestType type, int64_t, const std::string&) {
        HandleOnServerRequestFailed(type);
      });
}

void TutorialController::OnDisable() {
  subscriptions_.Clear();
}

// Clears the pointer only if it still refers to this object, since a later controller's Awake may
// already have replaced it.
void TutorialController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

// Without a controller the answer is false, so callers need no check of Instance first.
bool TutorialController::IsInTutorial() {
  return Instance && Instance->currentTutorialStep_ < TutorialStep::Finish;
}

bool TutorialController::IsInTutorialQuiz() const {
  return currentTutorialStep_ <= TutorialStep::AboutCategories;
}

// The names go into the log and into the analytics events, so renaming one changes what is
// reported. A value outside the enum comes back as its number.
std::string TutorialController::TutorialStepName(TutorialStep step) {
  switch (step) {
    case TutorialStep::AboutCategories:
      return "AboutCategories";
    case TutorialStep::ChooseCategories:
      return "ChooseCategories";
    case TutorialStep::BackToHomeScreen:
      return "BackToHomeScreen";
    case TutorialStep::Finish:
      return "Finish";
  }
  return std::to_string(static_cast<int>(step));
}

void TutorialController::SetCurrentTutorialStep(TutorialStep step) {
  if (step == currentTutorialStep_) return;
  // Clamping comes before the second comparison so that a step beyond the range can still move the
  // tutorial to its end. From BackToHomeScreen (2), a request for 4 becomes 3 and is stored as
  // Finish; from Finish (3), the same request also becomes 3, equals the current step and ends in
  // the warning.
  const auto clamped = static_cast<TutorialStep>(
      std::clamp(static_cast<int>(step), 0, static_cast<int>(TutorialStep::Finish)));
  if (clamped == currentTutorialStep_) {
    engine::Log::Warning("Unable to increment CurrentTutorialStep post TutorialStepEnd of " +
                         std::to_string(static_cast<int>(TutorialStep::Finish)));
    return;
  }
  engine::Log::Debug("TutorialStep '" + TutorialStepName(currentTutorialStep_) + "' -> '" +
                     TutorialStepName(clamped) + "'");
  // Stored before the event is raised, so listeners that ask for CurrentTutorialStep or
  // IsInTutorial already get the new state. Nothing is written to the preferences here; that takes
  // a call of SaveValues.
  currentTutorialStep_ = clamped;
  OnCurrentTutorialStepChanged.Raise(clamped);
}

void TutorialController::IncrementStep() {
  // BackToHomeScreen (2) still passes and becomes Finish (3). After that, the dialogs and ads of
  // normal play end here without a warning.
  if (currentTutorialStep_ > TutorialStep::BackToHomeScreen) return;
  SetCurrentTutorialStep(static_cast<TutorialStep>(static_cast<int>(currentTutorialStep_) + 1));
}

void TutorialController::StartTutorialQuiz() {
  auto* quiz = Quiz::QuizController::Instance;
  auto* catalogue = QuizCategory::QuizCategoryController::Instance;
  if (!quiz || !catalogue) {
    engine::Log::Warning("TutorialController | No quiz to start the tutorial quiz with");
    return;
  }
  // Loading the quiz leaves the step as it is.
  quiz->LoadQuiz(Quiz::QuizController::QuizType::Category, catalogue->GetQuizCategoryById("tutorial"));
}

void TutorialController::ResetTutorial() {
  if (UI::UIController::CurrentGameScreen() != GS::HomeScreen) {
    // None is one of the previous screens that HandleOnGameScreenChanged accepts for running the
    // current step again.
    UI::UIController::SetPreviousGameScreen(GS::None);
    UI::UIController::OpenScreen(GS::HomeScreen, Tab::None, {});
  }
  // Raises the event only if the tutorial had left its first step, because an unchanged step is
  // ignored.
  SetCurrentTutorialStep(TutorialStep::AboutCategories);
}

void TutorialController::HandleOnFeedbackScreenCallToAction(const UI::FeedbackScreenDataPtr& screenData) {
  // Missing data does not stop the tutorial: it skips the type check and counts as an answer that
  // moves one step on.
  if (screenData) {
    switch (screenData->Type) {
      case UI::FeedbackScreenType::CancelQuiz:
      // The dialogs of start-up and of the connection answer the app, not the tutorial's step.
      case UI::FeedbackScreenType::InternetConnectionLost:
      case UI::FeedbackScreenType::ForceAppUpdate:
      case UI::FeedbackScreenType::UserAccountNotFound:
        return;
      default:
        break;
    }
  }
  IncrementStep();
}

// An aborted ad moves the tutorial on just as a dialog's answer does, so the player need not watch
// it to the end.
void TutorialController::HandleOnVideoAdAborted() {
  IncrementStep();
}

void TutorialController::HandleOnServerRequestSuccess(CustomEnum::RequestType requestType) {
  // Activities are also requested outside the tutorial, so the response counts only while the last
  // step before Finish waits for it.
  if (requestType != CustomEnum::RequestType::Activities ||
      currentTutorialStep_ != TutorialStep::BackToHomeScreen)
    return;
  // Cleared before the home screen opens, so that this visit is not taken for the retry after a
  // failed request.
  activitiesRequestFailed_ = false;
  UI::UIController::OpenScreen(GS::HomeScreen, Tab::None, {});
  SetCurrentTutorialStep(TutorialStep::Finish);
  SetSpinner(false);
}

void TutorialController::HandleOnServerRequestFailed(CustomEnum::RequestType requestType) {
  if (requestType != CustomEnum::RequestType::Activities ||
      currentTutorialStep_ != TutorialStep::BackToHomeScreen)
    return;
  // The player is not kept behind the spinner: the step stays, and the next visit of the home
  // screen asks again.
  engine::Log::Warning(
      "TutorialController | The activities could not be loaded; asking again on the next home "
      "visit");
  // Read by HandleOnGameScreenChanged, which uses it up on the next home visit.
  activitiesRequestFailed_ = true;
  SetSpinner(false);
}

void TutorialController::HandleOnCurrentTutorialStepChanged(TutorialStep step) {
  // Runs for a repeated step too, so one step can be logged several times.
  if (Scripts::AnalyticsController::Instance)
    Scripts::AnalyticsController::Instance->LogTutorialEvent("Tutorial", "Step", TutorialStepName(step));
  switch (step) {
    case TutorialStep::AboutCategories:
      UI::UIController::OpenScreen(GS::ChooseQuizThemes, Tab::None, {});
      if (UI::UIFeedbackController::Instance)
        UI::UIFeedbackController::Instance->OpenFeedbackScreen(UI::FeedbackScreenType::ChooseCategory);
      break;
    case TutorialStep::BackToHomeScreen:
      // The spinner goes up before the request is sent, so that even an immediate response finds
      // it there to remove. Both server handlers take it down. ChooseCategories has no case of its
      // own because it opens nothing here.
      SetSpinner(true);
      if (Offerwall::ActivitiesController::Instance) Offerwall::ActivitiesController::Instance->LoadActivities();
      break;
    default:
      break;
  }
}

void TutorialController::HandleOnGameScreenChanged(GS gameScreen) {
  if (currentTutorialStep_ > TutorialStep::BackToHomeScreen) return;
  const GS previous = UI::UIController::PreviousGameScreen();
  const bool tutorialQuizOver =
      gameScreen == GS::QuizTime && currentTutorialStep_ == TutorialStep::AboutCategories;
  // Home counts as a start only when reached from these screens; coming from another one, such as
  // a menu, does not repeat the step.
  const bool homeAfterStart =
      gameScreen == GS::HomeScreen && (previous == GS::Legal || previous == GS::Loading ||
                                       previous == GS::None || previous == GS::Quiz);
  const bool homeAfterFailedRequest = gameScreen == GS::HomeScreen && activitiesRequestFailed_ &&
                                      currentTutorialStep_ == TutorialStep::BackToHomeScreen;
  // Reset before the retry, so one failure leads to one new request; if that fails as well, the
  // handler sets the flag again.
  if (homeAfterFailedRequest) activitiesRequestFailed_ = false;
  if (tutorialQuizOver || homeAfterStart || homeAfterFailedRequest)
    StartCoroutine(ReRaiseCurrentStepAtEndOfFrame(), "ReRaiseCurrentTutorialStep");
}

engine::Routine TutorialController::ReRaiseCurrentStepAtEndOfFrame() {
  co_await engine::WaitForEndOfFrame{};
  // The step is read after the wait, so a change made during the frame is the one that gets
  // announced.
  OnCurrentTutorialStepChanged.Raise(currentTutorialStep_);
}

void TutorialController::SkipTutorial() {
  SetCurrentTutorialStep(TutorialStep::Finish);
}

bool TutorialController::IsFirstAppStart() {
  // Asks whether the key exists, not for its value: a stored 0, the first step, already counts as
  // a later start.
  return !platform::PlayerPrefs::HasKey(kTutorialStepKey);
}

void TutorialController::SaveValues() {
  platform::PlayerPrefs::SetInt(kTutorialStepKey, static_cast<int>(currentTutorialStep_));
}

void TutorialController::LoadValues() {
  int stored = platform::PlayerPrefs::GetInt(kTutorialStepKey, 0);
  if (stored == kLegacyFinishValue) stored = static_cast<int>(TutorialStep::Finish);
  // Keeps the cast inside the enum: a stored 7 becomes Finish (3) and a stored -1 becomes
  // AboutCategories (0).
  auto step =
      static_cast<TutorialStep>(std::clamp(stored, 0, static_cast<int>(TutorialStep::Finish)));
  if (step <= TutorialStep::BackToHomeScreen) {
    // A reloaded tutorial resumes at a save point: the first one not below the step decides.
    for (size_t i = 0; i < tutorialSavePoints_.size(); ++i) {
      if (tutorialSavePoints_[i] < step) continue;
      if (tutorialSavePoints_[i] != step && i > 0) step = tutorialSavePoints_[i - 1];
      break;
    }
  }
  // Assigned directly, without the event, so loading opens no screens and logs no analytics.
  currentTutorialStep_ = step;
}

}  // namespace com::ondrel::Velmora::Tutorial
