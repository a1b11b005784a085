/*
 * Fills the small card offer after the base panel; the final price lands in buttonRewardText,
 * replacing any reward value there.
 */
#include "ui/UIFeedbackScreenLayoutMiniDiamondcardDesc.h"

namespace com::ondrel::Velmora::UI {

void UIFeedbackScreenLayoutMiniDiamondcardDesc::Init() {
  UIFeedbackScreen::Init();
  SetImage(cardImage, cardImageTitleText, cardImageValidForDaysText);
  SetFirstDescriptionKey(firstDescriptionText);
  SetPrice(crossedPrice, buttonRewardText);
  SetSaleTag(saleTagImage, saleTagText);
}

}  // namespace com::ondrel::Velmora::UI
