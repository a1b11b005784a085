// Moves its element's anchored position to a target after a start delay, completing with a
// callback that chains the follow tween. The move-in slides from off screen to the element's
// authored place; the move-out slides from where it is to off screen.
#pragma once

#include "engine/Vector.h"
#include "ui/UITween.h"

namespace com::ondrel::Velmora::UI {

class UIMoveTween : public UITween {
 public:
  // Where the element waits off screen, relative to its spawn position.
  enum class MoveType : int { HorizontalLeft = 0, HorizontalRight = 1, VerticalUp = 2, VerticalDown = 3 };

  MoveType currentMoveType = MoveType::HorizontalLeft;
  float spawnPositionOffset = 1000;
  engine::Vector3 spawnPosition;
  engine::Vector3 offScreenPosition;
  engine::Vector3 targetPosition;

  void PlayTween() override;
  // spawn := the element's anchored position; the off-screen position follows the move type.
  virtual void SetTweenPositions();
};

}  // namespace com::ondrel::Velmora::UI
