// A dialog with a description, a reward and a second description.
#pragma once

#include "ui/UIFeedbackScreen.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace com::ondrel::Velmora::UI {

class UIFeedbackScreenLayoutDescRewardDesc : public UIFeedbackScreen {
 public:
  UIFeedbackScreenLayoutDescRewardDesc() { feedbackScreenLayout = FeedbackScreenLayout::DescRewardDesc; }

  engine::Text* firstDescriptionText = nullptr;
  engine::Image* rewardImage = nullptr;
  engine::Text* rewardValueText = nullptr;
  engine::Text* secondDescriptionText = nullptr;

 protected:
  void Init() override;
};

}  // namespace com::ondrel::Velmora::UI
