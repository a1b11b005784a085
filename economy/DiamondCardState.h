// The states a diamond card widget shows; the numbers are stored in the active card record.
#pragma once

namespace com::ondrel::Velmora {

class DiamondCardState {
 public:
  enum class State : int {
    Idle = 0,
    Purchasable = 1,
    Transferring = 2,
    DiamondStats = 3,
    IdleNonInteractive = 4
  };
};

}  // namespace com::ondrel::Velmora
