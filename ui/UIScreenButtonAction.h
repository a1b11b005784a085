// A button that opens an authored screen and tab when tapped.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "ui/UIController.h"

namespace engine {
class Button;
}

namespace com::ondrel::Velmora::UI {

class UIScreenButtonAction : public engine::Component {
 public:
  UIController::GameScreen targetScreen = UIController::GameScreen::HomeScreen;
  UIController::GameScreenTab targetTab = UIController::GameScreenTab::None;
  engine::Button* button = nullptr;

  void OpenScreenAction();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscription tap_;
};

}  // namespace com::ondrel::Velmora::UI
