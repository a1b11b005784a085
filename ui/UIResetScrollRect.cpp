/*
 * Uses the assigned scroll view, or finds one on its own object and keeps it for later calls.
 */
#include "ui/UIResetScrollRect.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"

namespace com::ondrel::Velmora::UI {

void UIResetScrollRect::OnEnable() { ResetScrolRect(); }

void UIResetScrollRect::ResetScrolRect() {
  if (!scrollRect) scrollRect = GetComponent<engine::ScrollRect>();
  if (!scrollRect) return;
  // Stopped first, since leftover speed would carry the content away from the start again.
  scrollRect->StopMovement();
  if (!scrollRect->content) return;
  // Only the chosen axis becomes 0; the other keeps its place.
  engine::Vector2 p = scrollRect->content->AnchoredPosition();
  if (directionToReset == Direction::Vertical) {
    p.y = 0;
  } else {
    p.x = 0;
  }
  scrollRect->content->SetAnchoredPosition(p);
}

}  // namespace com::ondrel::Velmora::UI
