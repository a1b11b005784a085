// A dialog with a first description and a picture with its caption.
#pragma once

#include "ui/UIFeedbackScreen.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace com::ondrel::Velmora::UI {

class UIFeedbackScreenLayoutImageDesc : public UIFeedbackScreen {
 public:
  UIFeedbackScreenLayoutImageDesc() { feedbackScreenLayout = FeedbackScreenLayout::ImageDesc; }

  engine::Text* firstDescriptionText = nullptr;
  engine::Image* image = nullptr;
  engine::Text* imageDescriptionText = nullptr;

 protected:
  void Init() override;
};

}  // namespace com::ondrel::Velmora::UI
