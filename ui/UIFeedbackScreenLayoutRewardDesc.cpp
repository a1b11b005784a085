/*
 * Once the base set-up has run, fills the reward picture with its amount, then the description.
 */
#include "ui/UIFeedbackScreenLayoutRewardDesc.h"

namespace com::ondrel::Velmora::UI {

void UIFeedbackScreenLayoutRewardDesc::Init() {
  UIFeedbackScreen::Init();
  SetReward(rewardImage, rewardValueText);
  SetFirstDescriptionKey(firstDescriptionText);
}

}  // namespace com::ondrel::Velmora::UI
