// The home banner of the category of the day: today's category with its name in the
// description and the category-of-the-day reward; a tap opens its prompt.
#pragma once

#include "ui/UIActionBanner.h"

namespace com::ondrel::Velmora::Quiz {

class UIActionBannerCategoryOfTheDay : public UI::UIActionBanner {
 public:
  void Init() override;
};

}  // namespace com::ondrel::Velmora::Quiz
