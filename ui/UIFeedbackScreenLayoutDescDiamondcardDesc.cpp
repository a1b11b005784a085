/*
 * Fills the diamond-card offer on top of the base panel, skipping the card if its object has no
 * UIDiamondCard.
 */
#include "ui/UIFeedbackScreenLayoutDescDiamondcardDesc.h"

#include "economy/UIDiamondCard.h"
#include "engine/GameObject.h"

namespace com::ondrel::Velmora::UI {

void UIFeedbackScreenLayoutDescDiamondcardDesc::SetDiamondCard(engine::GameObject* card) {
  auto* widget = card ? card->GetComponent<UIDiamondCard>() : nullptr;
  if (!widget || !currentFeedbackScreenData) return;
  widget->Init(nullptr, currentFeedbackScreenData->UpgradeLevel,
               DiamondCardState::State::IdleNonInteractive, false);
}

void UIFeedbackScreenLayoutDescDiamondcardDesc::Init() {
  UIFeedbackScreen::Init();
  SetFirstDescriptionKey(firstDescriptionText);
  SetSecondDescriptionKey(secondDescriptionText);
  // Must follow the base Init, which may write a reward value into the same buttonRewardText that
  // now takes the final price.
  SetPrice(crossedPrice, buttonRewardText);
  SetSaleTag(saleTagImage, saleTagText);
  SetDiamondCard(uiDiamondCard);
}

}  // namespace com::ondrel::Velmora::UI
