/*
 * Fills the base panel, then the first description and the picture with its caption.
 */
#include "ui/UIFeedbackScreenLayoutImageDesc.h"

namespace com::ondrel::Velmora::UI {

void UIFeedbackScreenLayoutImageDesc::Init() {
  UIFeedbackScreen::Init();
  SetFirstDescriptionKey(firstDescriptionText);
  SetImage(image, imageDescriptionText);
}

}  // namespace com::ondrel::Velmora::UI
