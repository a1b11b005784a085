// A diamond-card offer: two descriptions, the price (the previous one struck through, the
// current one on the call-to-action), the sale tag and the card of the record's level.
#pragma once

#include "ui/UIFeedbackScreen.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace com::ondrel::Velmora::UI {

class UIFeedbackScreenLayoutDescDiamondcardDesc : public UIFeedbackScreen {
 public:
  UIFeedbackScreenLayoutDescDiamondcardDesc() { feedbackScreenLayout = FeedbackScreenLayout::DescDiamondcardDesc; }

  engine::Text* firstDescriptionText = nullptr;
  engine::Text* secondDescriptionText = nullptr;
  // The object carrying the dialog's diamond card widget.
  engine::GameObject* uiDiamondCard = nullptr;
  engine::Text* crossedPrice = nullptr;
  engine::Image* saleTagImage = nullptr;
  engine::Text* saleTagText = nullptr;

 protected:
  void Init() override;

 private:
  // The card of the record's upgrade level, without a slot, only shown.
  void SetDiamondCard(engine::GameObject* card);
};

}  // namespace com::ondrel::Velmora::UI
