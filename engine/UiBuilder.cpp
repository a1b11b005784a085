/*
 * Builds widgets by stacking small steps: Panel makes the child object and gives it a sized
 * RectTransform, and the other builders add their component to that object and return it. Buttons
 * and toggles also get a nested text child named "Label", the name LabelOf searches for. The
 * parent's tree holds the new objects; callers get plain references.
 */
#include "engine/UiBuilder.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Toggle.h"

namespace engine {

GameObject& UiBuilder::Panel(GameObject& parent, std::string name, float width, float height) {
  GameObject& o = parent.CreateChild(std::move(name));
  o.AddComponent<RectTransform>().SetSize(width, height);
  return o;
}

Text& UiBuilder::AddText(GameObject& parent, std::string name, std::string text, bool richText) {
  // Each widget kind has its own starting size, here 600 by 60; an image keeps Panel's default of
  // 100 by 100.
  Text& t = Panel(parent, std::move(name), 600, 60).AddComponent<Text>();
  t.text = std::move(text);
  t.richText = richText;
  return t;
}

Image& UiBuilder::AddImage(GameObject& parent, std::string name, SpritePtr sprite) {
  Image& i = Panel(parent, std::move(name)).AddComponent<Image>();
  i.sprite = std::move(sprite);
  return i;
}

Button& UiBuilder::AddButton(GameObject& parent, std::string name, std::string label) {
  GameObject& o = Panel(parent, std::move(name), 300, 90);
  o.AddComponent<Image>();
  Button& b = o.AddComponent<Button>();
  // The name must stay the same as the one in LabelOf, or the lookup returns nullptr.
  AddText(o, "Label", std::move(label));
  return b;
}

Toggle& UiBuilder::AddToggle(GameObject& parent, std::string name, std::string label) {
  GameObject& o = Panel(parent, std::move(name), 300, 60);
  Toggle& t = o.AddComponent<Toggle>();
  // Unlike a button's label, this one is made with rich text on.
  AddText(o, "Label", std::move(label), true);
  return t;
}

InputField& UiBuilder::AddInputField(GameObject& parent, std::string name, std::string placeholder) {
  InputField& f = Panel(parent, std::move(name), 500, 70).AddComponent<InputField>();
  f.placeholder = std::move(placeholder);
  return f;
}

Text* UiBuilder::LabelOf(const GameObject& button) {
  GameObject* label = button.Find("Label");
  return label ? label->GetComponent<Text>() : nullptr;
}

}  // namespace engine
