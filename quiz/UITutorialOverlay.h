// The tutorial's dark overlay with copies of the navigation buttons, so one button can be
// highlighted above the dark layer; a tap on the copy moves the tutorial on.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Sprite.h"
#include "engine/Vector.h"
#include "quiz/TutorialController.h"
#include "ui/UIController.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace com::ondrel::Velmora::Tutorial {

class UITutorialOverlay : public engine::Component {
 public:
  static constexpr float NotEnoughEnergyPanelSize = 260;

  engine::GameObject* blackOverlay = nullptr;
  engine::GameObject* firstQuizCategoryItemGo = nullptr;
  engine::GameObject* navButtonBarContent = nullptr;
  engine::Color activeColor = engine::Color::White();
  engine::Color offColor{0.6f, 0.6f, 0.6f, 1};
  engine::SpritePtr quizActiveSprite;
  engine::SpritePtr quizInactiveSprite;
  engine::Image* homeScreenButtonImage = nullptr;
  engine::Image* earnCoinsButtonImage = nullptr;
  engine::Image* quizButtonImage = nullptr;
  engine::Image* bankButtonImage = nullptr;
  engine::Image* profileButtonImage = nullptr;
  UI::UIController::GameScreen activeButtonType = UI::UIController::GameScreen::None;

  // Shows the copy of the target's button above the overlay, in its active or off look, at the
  // real button's place; the other copies are transparent.
  void SetNavBarButton(UI::UIController::GameScreen targetButtonType, bool isVisible, bool isActive);
  void ActionNavBarButtonTapped();
  void AdjustFirstQuizCategoryItemPosition(bool isEnergyEmpty);
  void SetBlackOverlay(bool isActive);
  engine::Image* GetButtonImageOfType(UI::UIController::GameScreen screen) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void HandleOnCurrentTutorialStepChanged(TutorialController::TutorialStep step);
  engine::Subscription stepChanged_;
};

}  // namespace com::ondrel::Velmora::Tutorial
