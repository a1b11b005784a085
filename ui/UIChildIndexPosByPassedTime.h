// A list element that takes one place among its siblings in the first days after the install
// and another afterwards (a home banner that moves down once the player knows the game).
#pragma once

#include "engine/Component.h"

namespace com::ondrel::Velmora::UI {

class UIChildIndexPosByPassedTime : public engine::Component {
 public:
  int desiredChildIndexFirstPeriod = 0;
  bool overrideFirstPeriodIndexWithBottomPosition = false;
  int desiredChildIndexSecondPeriod = 0;
  bool overrideSecondPeriodIndexWithBottomPosition = false;

  // The last place among the siblings, or the one above a trailing spacer.
  int GetBottomIndex() const;

 protected:
  void Start() override;
};

}  // namespace com::ondrel::Velmora::UI
