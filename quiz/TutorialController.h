// The first-run tutorial: the current step, kept in the preference "TutorialStep" with the save
// game and announced on every change, and the screens and dialogs each step opens. IsInTutorial
// is asked all over the app.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "server/RequestType.h"
#include "ui/FeedbackScreenData.h"
#include "ui/UIController.h"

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

  // Raised on every step change, and again with the unchanged step when a step's screens are
  // to be opened once more. The step Finish is the tutorial's end.
  static engine::Event<TutorialStep> OnCurrentTutorialStepChanged;

  // True while the tutorial component exists and its step is before Finish.
  static bool IsInTutorial();
  // True while the step is AboutCategories (the tutorial quiz).
  bool IsInTutorialQuiz() const;

  TutorialStep CurrentTutorialStep() const { return currentTutorialStep_; }
  // Ignores an unchanged step; a step past Finish is refused with a warning; otherwise logs the
  // change, stores the step and raises OnCurrentTutorialStepChanged.
  void SetCurrentTutorialStep(TutorialStep step);

  // The intro boost screen's accept: the three-question tutorial quiz.
  void StartTutorialQuiz();
  void SkipTutorial();
  // One step further, while the tutorial runs (BackToHomeScreen or lower); ignored after it.
  void IncrementStep();
  // Back to the first step, from the home screen.
  void ResetTutorial();
  // True when "TutorialStep" was never stored.
  static bool IsFirstAppStart();

  void SaveValues();
  void LoadValues();

  static std::string TutorialStepName(TutorialStep step);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void HandleOnGameScreenChanged(UI::UIController::GameScreen gameScreen);
  void HandleOnFeedbackScreenCallToAction(const UI::FeedbackScreenDataPtr& screenData);
  void HandleOnCurrentTutorialStepChanged(TutorialStep step);
  void HandleOnVideoAdAborted();
  void HandleOnServerRequestSuccess(CustomEnum::RequestType requestType);
  void HandleOnServerRequestFailed(CustomEnum::RequestType requestType);
  // Raises the unchanged step at the end of this frame, so its actions run again.
  engine::Routine ReRaiseCurrentStepAtEndOfFrame();

  engine::Subscriptions subscriptions_;
  TutorialStep currentTutorialStep_ = TutorialStep::AboutCategories;
  std::vector<TutorialStep> tutorialSavePoints_{TutorialStep::Finish};
  // The last step's activities request failed; the next home visit sends it again.
  bool activitiesRequestFailed_ = false;
};

}  // namespace com::ondrel::Velmora::Tutorial
