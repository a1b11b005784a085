// The celebration overlay of dialogs whose record asks for it. Its visibility follows each
// opened record, so a replaced celebrating dialog does not leave it over the next one.
#pragma once

#include "ui/UIFeedbackScreenBackground.h"

namespace com::ondrel::Velmora::UI {

class UIFeedbackScreenCelebration : public UIFeedbackScreenBackground {
 protected:
  bool ShowsWith(const FeedbackScreenData& data) const override { return data.HasCelebration; }
};

}  // namespace com::ondrel::Velmora::UI
