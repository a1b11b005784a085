#include "ui/UIMoveInTween.h"

#include "engine/RectTransform.h"

namespace com::ondrel::Velmora::UI {

void UIMoveInTween::SetTweenPositions() {
  UIMoveTween::SetTweenPositions();
  targetPosition = spawnPosition;
}

// The resting place is taken once, from where the element was authored.
void UIMoveInTween::Awake() {
  UIMoveTween::Awake();
  SetTweenPositions();
}

void UIMoveInTween::OnEnable() {
  if (engine::RectTransform* rect = RectTransform()) rect->SetAnchoredPosition3D(offScreenPosition);
  KillTween();
  if (isStartTweenAtOnEnable) PlayTween();
}

}  // namespace com::ondrel::Velmora::UI
