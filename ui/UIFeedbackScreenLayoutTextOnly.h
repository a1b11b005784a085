// A dialog with a single description.
#pragma once

#include "ui/UIFeedbackScreen.h"

namespace engine {
class Text;
}  // namespace engine

namespace com::ondrel::Velmora::UI {

class UIFeedbackScreenLayoutTextOnly : public UIFeedbackScreen {
 public:
  UIFeedbackScreenLayoutTextOnly() { feedbackScreenLayout = FeedbackScreenLayout::TextOnly; }

  engine::Text* firstDescriptionText = nullptr;

 protected:
  void Init() override;
};

}  // namespace com::ondrel::Velmora::UI
