// The look of one tab: background colour, active or inactive label and the underline.
#pragma once

#include "engine/Component.h"
#include "engine/Vector.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace com::ondrel::Velmora::UI {

class UITabButton : public engine::Component {
 public:
  engine::Image* backgroundImage = nullptr;
  engine::Color32 activeColor{255, 255, 255, 255};
  engine::Color32 inActiveColor{160, 160, 160, 255};
  engine::GameObject* activeText = nullptr;
  engine::GameObject* inActiveText = nullptr;
  engine::GameObject* activeBar = nullptr;

  void SetSelected(bool isSelected);
};

}  // namespace com::ondrel::Velmora::UI
