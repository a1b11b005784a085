// A dialog with a description, an e-mail field and a toggle whose label is the second
// description.
#pragma once

#include "ui/UIFeedbackScreen.h"

namespace engine {
class InputField;
class Text;
class Toggle;
}  // namespace engine

namespace com::ondrel::Velmora::UI {

class UIFeedbackScreenLayoutDescEmailToggle : public UIFeedbackScreen {
 public:
  UIFeedbackScreenLayoutDescEmailToggle() { feedbackScreenLayout = FeedbackScreenLayout::DescEmailToggle; }

  engine::Text* firstDescriptionText = nullptr;
  engine::InputField* inputField = nullptr;
  engine::Toggle* toggle = nullptr;
  engine::Text* toggleLabelTmp = nullptr;

 protected:
  void Init() override;
};

}  // namespace com::ondrel::Velmora::UI
