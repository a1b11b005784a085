/*
 * Adds the description and the toggle's label to the base panel; inputField and toggle are left
 * untouched.
 */
#include "ui/UIFeedbackScreenLayoutDescEmailToggle.h"

namespace com::ondrel::Velmora::UI {

void UIFeedbackScreenLayoutDescEmailToggle::Init() {
  UIFeedbackScreen::Init();
  SetFirstDescriptionKey(firstDescriptionText);
  SetSecondDescriptionKey(toggleLabelTmp);
}

}  // namespace com::ondrel::Velmora::UI
