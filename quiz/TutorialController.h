// The first-run tutorial's progress: the current step, kept in the preference "TutorialStep" with
// the save game, and announced on every change. IsInTutorial is asked all over the app.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"

namespace com::ondrel::Velmora::Tutorial {

class TutorialController : public engine::Component {
 public:
  enum class TutorialStep : int {
    AboutCategories = 0,
    ChooseCategories = 1,
    BackToHomeScreen = 2,
    Finish = 3,
  };

  static TutorialController* Instance;

  static engine::Event<TutorialStep> OnCurrentTutorialStepChanged;

  // True while the tutorial component exists and its step is before Finish.
  static bool IsInTutorial();
  // True while the step is AboutCategories (the tutorial quiz).
  bool IsInTutorialQuiz() const;

  TutorialStep CurrentTutorialStep() const { return currentTutorialStep_; }
  // Ignores an unchanged step; a step past Finish is refused with a warning; otherwise logs the
  // change, stores the step and raises OnCurrentTutorialStepChanged.
  void SetCurrentTutorialStep(TutorialStep step);

  void SkipTutorial();
  // True when "TutorialStep" was never stored.
  static bool IsFirstAppStart();

  void SaveValues();
  void LoadValues();

  static std::string TutorialStepName(TutorialStep step);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  TutorialStep currentTutorialStep_ = TutorialStep::AboutCategories;
  std::vector<TutorialStep> tutorialSavePoints_{TutorialStep::Finish};
};

}  // namespace com::ondrel::Velmora::Tutorial
