// The title of the tutorial's choose-categories screen: how many categories are chosen so far.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class Text;
}

namespace com::ondrel::Velmora::Tutorial {

class UISetChoosenCategoriesTutorial : public engine::Component {
 public:
  engine::Text* text = nullptr;
  int selectedCount = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetText();
  engine::Subscription select_;
};

}  // namespace com::ondrel::Velmora::Tutorial
