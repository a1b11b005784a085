// The states a diamond card widget shows, and the authored look of a card in one of them. The
// state numbers are stored in the active card record.
#pragma once

#include "engine/Sprite.h"
#include "engine/Vector.h"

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

  // The state this look is for.
  State CardState = State::Idle;
  engine::SpritePtr CardSymbolImageSprite;
  engine::SpritePtr ActionButtonSprite;
  engine::Color ActionButtonColor = engine::Color::White();
  engine::Color ActionButtonTextColor = engine::Color::White();
  bool HasLockedFlag = false;
  bool HasFasterByBadge = false;
  bool HasIconRocket = false;
  bool IsInteractive = true;
  bool HasButtonShine = false;
};

}  // namespace com::ondrel::Velmora
