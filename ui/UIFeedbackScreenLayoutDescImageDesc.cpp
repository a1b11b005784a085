/*
 * Fills the base panel first, then both descriptions and the captioned picture from the same
 * stored record.
 */
#include "ui/UIFeedbackScreenLayoutDescImageDesc.h"

namespace com::ondrel::Velmora::UI {

void UIFeedbackScreenLayoutDescImageDesc::Init() {
  UIFeedbackScreen::Init();
  SetFirstDescriptionKey(firstDescriptionText);
  SetImage(image, imageDescriptionText);
  SetSecondDescriptionKey(secondDescriptionText);
}

}  // namespace com::ondrel::Velmora::UI
