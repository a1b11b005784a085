/*
 * Adds the description to the base panel and leaves inputField untouched.
 */
#include "ui/UIFeedbackScreenLayoutEmailDesc.h"

namespace com::ondrel::Velmora::UI {

void UIFeedbackScreenLayoutEmailDesc::Init() {
  UIFeedbackScreen::Init();
  SetFirstDescriptionKey(firstDescriptionText);
}

}  // namespace com::ondrel::Velmora::UI
