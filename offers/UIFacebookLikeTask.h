// The earn-coins widget of the social-like task: its coin reward, and the like dialog on a tap.
#pragma once

#include "offers/UIOneOffTaskWidget.h"

namespace com::ondrel::Velmora::UI {

class UIFacebookLikeTask : public UIOneOffTaskWidget {
 public:
  void ActionFacebookLikeDialog();

 protected:
  bool IsTaskEnabled() const override;
  int RewardValue() const override;
  CustomEnum::RequestType TaskRequestType() const override {
    return CustomEnum::RequestType::FacebookLike;
  }
  void OpenDialog() override { ActionFacebookLikeDialog(); }
};

}  // namespace com::ondrel::Velmora::UI
