// One full screen of the app. It shows its content when navigation switches to its screen and
// hides it otherwise, fading out first when it has an alpha group (and no energy-save flag).
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Tween.h"
#include "ui/UIController.h"

namespace engine {
class Canvas;
class CanvasGroup;
class GameObject;
class GraphicRaycaster;
}  // namespace engine

namespace ScriptableObjects::Variables {
class BoolVariable;
}

namespace com::ondrel::Velmora::UI {

class UIScreen : public engine::Component {
 public:
  static constexpr double kFadeOutSeconds = 0.75;

  UIController::GameScreen gameScreenType = UIController::GameScreen::None;
  engine::GameObject* content = nullptr;
  // Its presence alone makes the screen hide at once; its value is not read.
  ::ScriptableObjects::Variables::BoolVariable* isEnergySaveMode = nullptr;
  engine::Canvas* canvas = nullptr;
  engine::CanvasGroup* canvasGroup = nullptr;
  engine::GraphicRaycaster* graphicRaycaster = nullptr;

  void Show();
  void Hide();
  // True while the screen fades out after another screen became current.
  bool IsFadingOut() const { return fade_ != nullptr; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void HandleOnGameScreenChanged(UIController::GameScreen screen);

  engine::TweenPtr fade_;
  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora::UI
