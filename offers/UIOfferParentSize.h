// Sizes a container of earn-coins entries to the entries its area lists (ready or not) plus the
// open one-off tasks that sit in it; a container with nothing to hold is hidden.
#pragma once

#include "engine/Component.h"
#include "offers/UIOfferCallButton.h"

namespace com::ondrel::Velmora::Offerwall {

class UIOfferParentSize : public engine::Component {
 public:
  static constexpr float kEntryHeight = 200;
  static constexpr float kPadding = 171;

  UIOfferCallButton::OfferwallCategoryType offerwallType =
      UIOfferCallButton::OfferwallCategoryType::BestOfferHorizontal;

 protected:
  void OnEnable() override;
};

}  // namespace com::ondrel::Velmora::Offerwall
