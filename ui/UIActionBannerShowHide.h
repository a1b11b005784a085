// Keeps a daily-quiz banner hidden while its quiz cannot be played again. A hidden banner is
// tested again once the player has been on another screen.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "server/QuizResponseDataStruct.h"
#include "ui/UIController.h"

namespace com::ondrel::Velmora::UI {

class UIActionBannerShowHide : public engine::Component {
 public:
  using QuizType = Scripts::Server::QuizType;

  QuizType quizType = QuizType::Category;
  // The screen that was current when the banner was first enabled.
  UIController::GameScreen myGameScreen = UIController::GameScreen::None;
  bool isSubscribed = false;

  void HandleOnGameScreenChanged(UIController::GameScreen screen, UIController::GameScreenTab tab,
                                 const UIController::Params& parameters);

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  // Held for the component's whole life, so a hidden banner still hears screen changes.
  engine::Subscription screenChanged_;
};

}  // namespace com::ondrel::Velmora::UI
