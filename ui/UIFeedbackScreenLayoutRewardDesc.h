// A dialog with a reward and a first description.
#pragma once

#include "ui/UIFeedbackScreen.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace com::ondrel::Velmora::UI {

class UIFeedbackScreenLayoutRewardDesc : public UIFeedbackScreen {
 public:
  UIFeedbackScreenLayoutRewardDesc() { feedbackScreenLayout = FeedbackScreenLayout::RewardDesc; }

  engine::Text* firstDescriptionText = nullptr;
  engine::Image* rewardImage = nullptr;
  engine::Text* rewardValueText = nullptr;

 protected:
  void Init() override;
};

}  // namespace com::ondrel::Velmora::UI
