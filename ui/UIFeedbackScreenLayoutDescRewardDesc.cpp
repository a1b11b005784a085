/*
 * Fills the base panel, then places the record's main reward, separate from the button's reward,
 * between two descriptions.
 */
#include "ui/UIFeedbackScreenLayoutDescRewardDesc.h"

namespace com::ondrel::Velmora::UI {

void UIFeedbackScreenLayoutDescRewardDesc::Init() {
  UIFeedbackScreen::Init();
  SetFirstDescriptionKey(firstDescriptionText);
  SetReward(rewardImage, rewardValueText);
  SetSecondDescriptionKey(secondDescriptionText);
}

}  // namespace com::ondrel::Velmora::UI
