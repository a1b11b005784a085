/*
 * Fills picture, reward and description after the base panel.
 */
#include "ui/UIFeedbackScreenLayoutImageRewardDesc.h"

namespace com::ondrel::Velmora::UI {

void UIFeedbackScreenLayoutImageRewardDesc::Init() {
  UIFeedbackScreen::Init();
  SetImage(image, imageDescriptionText);
  SetReward(rewardImage, rewardValueText);
  SetFirstDescriptionKey(firstDescriptionText);
  // Needs the title the base Init has just written.
  ReplaceTitlePlaceholderWithImageText("[QuizCategory]");
}

}  // namespace com::ondrel::Velmora::UI
