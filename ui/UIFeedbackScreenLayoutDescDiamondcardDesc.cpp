#include "ui/UIFeedbackScreenLayoutDescDiamondcardDesc.h"

#include "engine/Statics.h"

namespace com::ondrel::Velmora::UI {

std::function<void(engine::GameObject*, int)> UIFeedbackScreenLayoutDescDiamondcardDesc::diamondCardInit;

namespace {
const bool registered = engine::Statics::Register([] { UIFeedbackScreenLayoutDescDiamondcardDesc::diamondCardInit = nullptr; });
}

void UIFeedbackScreenLayoutDescDiamondcardDesc::SetDiamondCard(engine::GameObject* card) {
  (void)registered;
  if (card && diamondCardInit) diamondCardInit(card, currentFeedbackScreenData->UpgradeLevel);
}

void UIFeedbackScreenLayoutDescDiamondcardDesc::Init() {
  UIFeedbackScreen::Init();
  SetFirstDescriptionKey(firstDescriptionText);
  SetSecondDescriptionKey(secondDescriptionText);
  SetPrice(crossedPrice, buttonRewardText);
  SetSaleTag(saleTagImage, saleTagText);
  SetDiamondCard(uiDiamondCard);
}

}  // namespace com::ondrel::Velmora::UI
