// The home screen's invite banner: says how many coins an invited friend brings (or that the
// invite rewards are used up) and leads to the profile's friends tab.
#pragma once

#include "ui/UIActionBanner.h"

namespace com::ondrel::Velmora::UI {

class UIActionBannerInviteFriends : public UIActionBanner {
 public:
  // Opens the profile's friends tab; no analytics event and no banner-click event.
  void ActionOnQuizBanner() override;
  void Init() override;
};

}  // namespace com::ondrel::Velmora::UI
