/*
 * The component switches its own object off in OnEnable when the quiz is not available. A screen
 * change switches the object on again, which runs OnEnable and so repeats the test.
 */
#include "ui/UIActionBannerShowHide.h"

#include "engine/GameObject.h"
#include "quiz/QuizController.h"

namespace com::ondrel::Velmora::UI {

void UIActionBannerShowHide::OnEnable() {
  // OnEnable runs again at each retry. Without this guard it would add another subscription and
  // overwrite myGameScreen with the screen the player has moved to.
  if (!isSubscribed) {
    myGameScreen = UIController::CurrentGameScreen();
    screenChanged_ = UIController::OnGameScreenChanged.Subscribe(
        [this](UIController::GameScreen screen, UIController::GameScreenTab tab,
               const UIController::Params& parameters) {
          HandleOnGameScreenChanged(screen, tab, parameters);
        });
    isSubscribed = true;
  }
  auto* quiz = Quiz::QuizController::Instance;
  // Without a quiz controller the banner stays visible.
  GetGameObject().SetActive(!quiz || quiz->IsQuizTypeAvailable(quizType));
}

void UIActionBannerShowHide::OnDestroy() {
  screenChanged_.Reset();
}

void UIActionBannerShowHide::HandleOnGameScreenChanged(UIController::GameScreen screen,
                                                       UIController::GameScreenTab /*tab*/,
                                                       const UIController::Params& /*parameters*/) {
  if (screen == myGameScreen) return;
  // Enabling the object runs the availability test again.
  if (!GetGameObject().ActiveSelf()) GetGameObject().SetActive(true);
}

}  // namespace com::ondrel::Velmora::UI
