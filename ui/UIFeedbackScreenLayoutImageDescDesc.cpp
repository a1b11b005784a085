/*
 * Fills the base panel, then the captioned picture and both descriptions, all without
 * placeholders.
 */
#include "ui/UIFeedbackScreenLayoutImageDescDesc.h"

namespace com::ondrel::Velmora::UI {

void UIFeedbackScreenLayoutImageDescDesc::Init() {
  UIFeedbackScreen::Init();
  SetImage(image, imageDescriptionText);
  SetFirstDescriptionKey(firstDescriptionText);
  SetSecondDescriptionKey(secondDescriptionText);
}

}  // namespace com::ondrel::Velmora::UI
