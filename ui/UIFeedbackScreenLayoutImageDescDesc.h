// A dialog with a picture and caption followed by two descriptions.
#pragma once

#include "ui/UIFeedbackScreen.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace com::ondrel::Velmora::UI {

class UIFeedbackScreenLayoutImageDescDesc : public UIFeedbackScreen {
 public:
  UIFeedbackScreenLayoutImageDescDesc() { feedbackScreenLayout = FeedbackScreenLayout::ImageDescDesc; }

  engine::Image* image = nullptr;
  engine::Text* imageDescriptionText = nullptr;
  engine::Text* firstDescriptionText = nullptr;
  engine::Text* secondDescriptionText = nullptr;

 protected:
  void Init() override;
};

}  // namespace com::ondrel::Velmora::UI
