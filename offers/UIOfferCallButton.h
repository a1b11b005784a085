// One tappable entry of the earn-coins screen. For now it carries the two areas an entry can
// sit in, which the tuning values' area look-ups are keyed by.
#pragma once

#include "engine/Component.h"

namespace com::ondrel::Velmora::Offerwall {

class UIOfferCallButton : public engine::Component {
 public:
  enum class OfferwallCategoryType : int { BestOfferHorizontal = 0, BestOfferVertical = 1 };
};

}  // namespace com::ondrel::Velmora::Offerwall
