// A dialog with a picture and caption, a reward and a description; the caption also fills
// "[QuizCategory]" in the title.
#pragma once

#include "ui/UIFeedbackScreen.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace com::ondrel::Velmora::UI {

class UIFeedbackScreenLayoutImageRewardDesc : public UIFeedbackScreen {
 public:
  UIFeedbackScreenLayoutImageRewardDesc() { feedbackScreenLayout = FeedbackScreenLayout::ImageRewardDesc; }

  engine::Image* image = nullptr;
  engine::Text* imageDescriptionText = nullptr;
  engine::Image* rewardImage = nullptr;
  engine::Text* rewardValueText = nullptr;
  engine::Text* firstDescriptionText = nullptr;

 protected:
  void Init() override;
};

}  // namespace com::ondrel::Velmora::UI
