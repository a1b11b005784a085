// Authors the dialog layer of the main scene: one view per dialog layout with its widgets, the
// shared dim background and the celebration overlay. The views stay enabled with their panels
// hidden until a dialog of their layout opens.
#pragma once

#include <vector>

namespace engine {
class GameObject;
}

namespace com::ondrel::Velmora::UI {

class UIFeedbackScreen;
class UIFeedbackScreenBackground;
class UIFeedbackScreenCelebration;

class UIDialogLayer {
 public:
  struct Built {
    engine::GameObject* root = nullptr;
    UIFeedbackScreenBackground* background = nullptr;
    UIFeedbackScreenCelebration* celebration = nullptr;
    std::vector<UIFeedbackScreen*> views;  // in layout order
  };

  // Builds the layer under parent (a root object when parent is null, in scene).
  static Built Build(engine::GameObject& parent);
};

}  // namespace com::ondrel::Velmora::UI
