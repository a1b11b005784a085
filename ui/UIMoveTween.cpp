/*
 * Works out the two ends of a slide and runs the tween between them. Derived classes choose
 * targetPosition, which must be set before PlayTween().
 */
#include "ui/UIMoveTween.h"

#include "engine/RectTransform.h"
#include "engine/TweenManager.h"

namespace com::ondrel::Velmora::UI {

void UIMoveTween::SetTweenPositions() {
  engine::RectTransform* rect = RectTransform();
  if (!rect) return;
  spawnPosition = rect->AnchoredPosition3D();
  offScreenPosition = spawnPosition;
  // With a spawn x of 0 and an offset of 1000, HorizontalLeft waits at 1000: a move-in then
  // travels left, a move-out right.
  switch (currentMoveType) {
    case MoveType::HorizontalLeft: offScreenPosition.x += spawnPositionOffset; break;
    case MoveType::HorizontalRight: offScreenPosition.x -= spawnPositionOffset; break;
    case MoveType::VerticalUp: offScreenPosition.y -= spawnPositionOffset; break;
    case MoveType::VerticalDown: offScreenPosition.y += spawnPositionOffset; break;
  }
}

void UIMoveTween::PlayTween() {
  // A tween still running would pull the same element towards its old target.
  KillTween();
  engine::RectTransform* rect = RectTransform();
  if (!rect) return;
  tween = engine::TweenManager::AnchorPos3D(rect, targetPosition, duration, false);
  tween->OnComplete([this] { OnTweenComplete(); }).SetDelay(delay).SetEase(easeType);
}

}  // namespace com::ondrel::Velmora::UI
