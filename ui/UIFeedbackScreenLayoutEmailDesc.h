// A dialog with a description and an e-mail field; the field belongs to the dialog's own
// widgets (the payout e-mail check reads it).
#pragma once

#include "ui/UIFeedbackScreen.h"

namespace engine {
class InputField;
class Text;
}  // namespace engine

namespace com::ondrel::Velmora::UI {

class UIFeedbackScreenLayoutEmailDesc : public UIFeedbackScreen {
 public:
  UIFeedbackScreenLayoutEmailDesc() { feedbackScreenLayout = FeedbackScreenLayout::EMailDesc; }

  engine::Text* firstDescriptionText = nullptr;
  engine::InputField* inputField = nullptr;

 protected:
  void Init() override;
};

}  // namespace com::ondrel::Velmora::UI
