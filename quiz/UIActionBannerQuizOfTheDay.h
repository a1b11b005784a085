// The home banner of the quiz of the day: its reward; title, description and background are
// the scene's own. A tap opens the quiz-of-the-day prompt.
#pragma once

#include "ui/UIActionBanner.h"

namespace com::ondrel::Velmora::Quiz {

class UIActionBannerQuizOfTheDay : public UI::UIActionBanner {
 public:
  void Init() override;
};

}  // namespace com::ondrel::Velmora::Quiz
