/*
 * Runs the base set-up first, then fills its one text.
 */
#include "ui/UIFeedbackScreenLayoutTextOnly.h"

namespace com::ondrel::Velmora::UI {

void UIFeedbackScreenLayoutTextOnly::Init() {
  UIFeedbackScreen::Init();
  SetFirstDescriptionKey(firstDescriptionText);
}

}  // namespace com::ondrel::Velmora::UI
