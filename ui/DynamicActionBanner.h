// An action banner below the home carousel: a banner view with its texts under the action keys
// and a ribbon that shows when the slot's ribbon text has a translation.
#pragma once

#include "ui/DynamicBanner.h"

class DynamicActionBanner : public DynamicBanner {
 public:
  engine::GameObject* Ribbon = nullptr;
  engine::Text* RibbonText = nullptr;

  bool Init(const BannerStruct& bannerData) override;
};
