// Shorthands for authoring widget trees in code (the main scene's screens, test scenes): each
// makes a child object with a layout rectangle and the widget on it.
#pragma once

#include <string>

#include "engine/Sprite.h"
#include "engine/Vector.h"

namespace engine {

class Button;
class GameObject;
class Image;
class InputField;
class Text;
class Toggle;

class UiBuilder {
 public:
  // A child with a layout rectangle of the given size.
  static GameObject& Panel(GameObject& parent, std::string name, float width = 100, float height = 100);
  static Text& AddText(GameObject& parent, std::string name, std::string text = {}, bool richText = false);
  static Image& AddImage(GameObject& parent, std::string name, SpritePtr sprite = nullptr);
  // A button object with an image and a "Label" text child.
  static Button& AddButton(GameObject& parent, std::string name, std::string label = {});
  static Toggle& AddToggle(GameObject& parent, std::string name, std::string label = {});
  static InputField& AddInputField(GameObject& parent, std::string name, std::string placeholder = {});
  // The label text of a button made by AddButton (its "Label" child), or nullptr.
  static Text* LabelOf(const GameObject& button);
};

}  // namespace engine
