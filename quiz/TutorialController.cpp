#include "quiz/TutorialController.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Statics.h"
#include "platform/PlayerPrefs.h"

namespace com::ondrel::Velmora::Tutorial {

TutorialController* TutorialController::Instance = nullptr;
engine::Event<TutorialController::TutorialStep> TutorialController::OnCurrentTutorialStepChanged;

namespace {

constexpr const char* kTutorialStepKey = "TutorialStep";
// Older versions had more steps; their last one was stored as 26.
constexpr int kLegacyFinishValue = 26;

[[maybe_unused]] const bool registered = engine::Statics::Register([] {
  TutorialController::Instance = nullptr;
  TutorialController::OnCurrentTutorialStepChanged.Clear();
});

}  // namespace

void TutorialController::Awake() {
  Instance = this;
}

void TutorialController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

bool TutorialController::IsInTutorial() {
  return Instance && Instance->currentTutorialStep_ < TutorialStep::Finish;
}

bool TutorialController::IsInTutorialQuiz() const {
  return currentTutorialStep_ <= TutorialStep::AboutCategories;
}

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
  const auto clamped = static_cast<TutorialStep>(
      std::clamp(static_cast<int>(step), 0, static_cast<int>(TutorialStep::Finish)));
  if (clamped == currentTutorialStep_) {
    engine::Log::Warning("Unable to increment CurrentTutorialStep post TutorialStepEnd of " +
                         std::to_string(static_cast<int>(TutorialStep::Finish)));
    return;
  }
  engine::Log::Debug("TutorialStep '" + TutorialStepName(currentTutorialStep_) + "' -> '" +
                     TutorialStepName(clamped) + "'");
  currentTutorialStep_ = clamped;
  OnCurrentTutorialStepChanged.Raise(clamped);
}

void TutorialController::SkipTutorial() {
  SetCurrentTutorialStep(TutorialStep::Finish);
}

bool TutorialController::IsFirstAppStart() {
  return !platform::PlayerPrefs::HasKey(kTutorialStepKey);
}

void TutorialController::SaveValues() {
  platform::PlayerPrefs::SetInt(kTutorialStepKey, static_cast<int>(currentTutorialStep_));
}

void TutorialController::LoadValues() {
  int stored = platform::PlayerPrefs::GetInt(kTutorialStepKey, 0);
  if (stored == kLegacyFinishValue) stored = static_cast<int>(TutorialStep::Finish);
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
  currentTutorialStep_ = step;
}

}  // namespace com::ondrel::Velmora::Tutorial
