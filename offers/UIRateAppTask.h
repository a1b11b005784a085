// The earn-coins widget of the app-rating task: its coin reward, and the rating dialog on a tap.
#pragma once

#include "offers/UIOneOffTaskWidget.h"

namespace com::ondrel::Velmora::UI {

class UIRateAppTask : public UIOneOffTaskWidget {
 public:
  void ActionOpenRateAppDialog();

 protected:
  bool IsTaskEnabled() const override;
  int RewardValue() const override;
  CustomEnum::RequestType TaskRequestType() const override {
    return CustomEnum::RequestType::AppRating;
  }
  void OpenDialog() override { ActionOpenRateAppDialog(); }
};

}  // namespace com::ondrel::Velmora::UI
