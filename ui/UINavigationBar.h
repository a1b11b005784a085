// The bottom navigation bar: hidden on the screens of its filter, its buttons tinted by the
// current screen (colour tweens of 0.75 s) and the quiz button's sprite swapped on QuizTime.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Sprite.h"
#include "engine/Vector.h"
#include "ui/UIController.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace com::ondrel::Velmora::UI {

class UINavigationBar : public engine::Component {
 public:
  static constexpr double kTintSeconds = 0.75;
  static UINavigationBar* Instance;

  engine::GameObject* content = nullptr;
  engine::Image* homeScreenButtonImage = nullptr;
  engine::Image* earnCoinsButtonImage = nullptr;
  engine::Image* quizButtonImage = nullptr;
  engine::Image* bankButtonImage = nullptr;
  engine::Image* profileButtonImage = nullptr;
  engine::Color activeColor = engine::Color::White();
  engine::Color offColor{0.6f, 0.6f, 0.6f, 1};
  engine::SpritePtr quizActiveSprite;
  engine::SpritePtr quizInactiveSprite;
  std::vector<UIController::GameScreen> gameScreenFilter;

  // Anchored position of the parent rectangle of that screen's bar button; zero for other screens.
  engine::Vector3 GetNavButtonAnchoredPosition(UIController::GameScreen buttonType) const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void HandleOnGameScreenChanged(UIController::GameScreen screen);

  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora::UI
