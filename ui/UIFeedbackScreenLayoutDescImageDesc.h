// A dialog with a description, a picture with its caption and a second description.
#pragma once

#include "ui/UIFeedbackScreen.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace com::ondrel::Velmora::UI {

class UIFeedbackScreenLayoutDescImageDesc : public UIFeedbackScreen {
 public:
  UIFeedbackScreenLayoutDescImageDesc() { feedbackScreenLayout = FeedbackScreenLayout::DescImageDesc; }

  engine::Text* firstDescriptionText = nullptr;
  engine::Image* image = nullptr;
  engine::Text* imageDescriptionText = nullptr;
  engine::Text* secondDescriptionText = nullptr;

 protected:
  void Init() override;
};

}  // namespace com::ondrel::Velmora::UI
