// A small diamond-card offer: the card picture with title and validity captions, a
// description, the price and the sale tag.
#pragma once

#include "ui/UIFeedbackScreen.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace com::ondrel::Velmora::UI {

class UIFeedbackScreenLayoutMiniDiamondcardDesc : public UIFeedbackScreen {
 public:
  UIFeedbackScreenLayoutMiniDiamondcardDesc() { feedbackScreenLayout = FeedbackScreenLayout::MiniDiamondcardDesc; }

  engine::Image* cardImage = nullptr;
  engine::Text* firstDescriptionText = nullptr;
  engine::Text* cardImageTitleText = nullptr;
  engine::Text* cardImageValidForDaysText = nullptr;
  engine::Text* crossedPrice = nullptr;
  engine::Image* saleTagImage = nullptr;
  engine::Text* saleTagText = nullptr;

 protected:
  void Init() override;
};

}  // namespace com::ondrel::Velmora::UI
