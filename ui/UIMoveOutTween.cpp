/*
 * Measures the positions at every play, before the base starts the tween, because the base reads
 * targetPosition at that moment. The base completion runs before any deactivation.
 */
#include "ui/UIMoveOutTween.h"

#include "engine/GameObject.h"

namespace com::ondrel::Velmora::UI {

void UIMoveOutTween::SetTweenPositions() {
  UIMoveTween::SetTweenPositions();
  targetPosition = offScreenPosition;
}

void UIMoveOutTween::PlayTween() {
  SetTweenPositions();
  UIMoveTween::PlayTween();
}

void UIMoveOutTween::OnTweenComplete() {
  UIMoveTween::OnTweenComplete();
  if (isDeactivateAfterComplete) GetGameObject().SetActive(false);
}

}  // namespace com::ondrel::Velmora::UI
