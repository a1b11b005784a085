/*
 * Drag events choose a target position and Update eases the view towards it. The page count and
 * the step between pages are taken on the first Update after each enable, and both the snapping
 * and the dots measure the horizontal normalised position in that step. A new drag stops the
 * easing, so that Update does not pull the view away from the finger.
 */
#include "ui/ScrollRectSnapHelper.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/PointerEvents.h"
#include "engine/ScrollRect.h"
#include "engine/Time.h"

void ScrollRectSnapHelper::Start() {
  scrollRect_ = GetComponent<engine::ScrollRect>();
  // Remembered because SetScrollable clears the flag when there is a single page and needs the
  // axis to turn scrolling back on later.
  if (scrollRect_) isHorizontal = scrollRect_->horizontal;
}

void ScrollRectSnapHelper::OnEnable() {
  if (auto* pointer = GetComponent<engine::PointerEvents>()) {
    subscriptions_ += pointer->OnBeginDrag.Subscribe(
        [this](const engine::PointerEventData& data) { OnBeginDrag(data); });
    subscriptions_ += pointer->OnEndDrag.Subscribe(
        [this](const engine::PointerEventData& data) { OnEndDrag(data); });
  }
}

void ScrollRectSnapHelper::OnDisable() {
  subscriptions_.Clear();
  // Counted again on the next frame after it comes back, so dots follow the pages shown then.
  isInitialized = false;
}

int ScrollRectSnapHelper::GetContentActiveChildCount() const {
  if (!content) return 0;
  int count = 0;
  for (size_t i = 0; i < content->ChildCount(); ++i)
    if (content->Child(i)->ActiveInHierarchy()) ++count;
  return count;
}

void ScrollRectSnapHelper::SetDotCount(int count) {
  // A single page has no dot.
  const int shown = count > 1 ? count : 0;
  for (size_t i = 0; i < dots.size(); ++i)
    if (dots[i]) dots[i]->GetGameObject().SetActive(static_cast<int>(i) < shown);
}

void ScrollRectSnapHelper::SetScrollable(int activeChildCount) {
  if (!scrollRect_) return;
  const bool scrollable = activeChildCount > 1;
  scrollRect_->horizontal = scrollable && isHorizontal;
  scrollRect_->vertical = scrollable && !isHorizontal;
}

void ScrollRectSnapHelper::Init() {
  pageCount_ = GetContentActiveChildCount();
  SetDotCount(pageCount_);
  SetScrollable(pageCount_);
  // The position runs from 0 to 1 over the gaps between pages, so 5 pages give 1 / 4 = 0.25 and
  // page 2 rests at 0.5. With one page or none, 0 avoids a division by zero and makes OnEndDrag
  // leave early.
  screenStep = pageCount_ > 1 ? 1.0f / static_cast<float>(pageCount_ - 1) : 0.0f;
  // An easing started while there were more pages would otherwise stay switched on, since
  // OnDisable does not clear it.
  if (pageCount_ <= 1) canAnimate = false;
  isInitialized = true;
}

float ScrollRectSnapHelper::Position() const {
  return scrollRect_ ? scrollRect_->HorizontalNormalizedPosition() : 0.0f;
}

void ScrollRectSnapHelper::Update() {
  if (!isInitialized) Init();
  if (pageCount_ <= 1) return;
  if (canAnimate) {
    const float p = Position();
    // Share of the remaining distance covered in this frame: 0.02 s at speed 5 gives 0.1. The
    // upper limit of 1 makes a long frame land on the target instead of passing it.
    const float t = std::clamp(static_cast<float>(engine::Time::DeltaTime()) * ThrowSpeed, 0.0f, 1.0f);
    if (scrollRect_) scrollRect_->SetHorizontalNormalizedPosition(p + (desiredScreenPos - p) * t);
    SetPageDots();
  } else if (scrollRect_ && (scrollRect_->velocity.x != 0 || scrollRect_->velocity.y != 0)) {
    SetPageDots();
  }
}

void ScrollRectSnapHelper::SetPageDots() {
  const float p = Position();
  const float step = screenStep;
  for (size_t i = 0; i < dots.size(); ++i) {
    if (!dots[i]) continue;
    const float index = static_cast<float>(i);
    // Each dot owns a range one step wide, centred on its page and open at the top, so neighbours
    // never light together. With a step of 0.25, dot 1 covers 0.125 up to just below 0.375.
    const bool current = index * step - step / 2 <= p && p < (index + 1) * step - step / 2;
    dots[i]->color = current ? onColor : offColor;
  }
}

void ScrollRectSnapHelper::OnBeginDrag(const engine::PointerEventData& /*eventData*/) {
  canAnimate = false;
  dragStartPos = Position();
  flickStartTimeStamp = engine::Time::GameTime();
}

void ScrollRectSnapHelper::OnEndDrag(const engine::PointerEventData& /*eventData*/) {
  // One page or none: nothing to snap to, and the position stays as the drag left it.
  if (pageCount_ <= 1 || screenStep <= 0) return;
  const float p = Position();
  // An exact half goes to the even page.
  const float target = std::nearbyint(p / screenStep);
  // With a step of 0.25, a release at 0.3 gives 1.2, which rounds to page 1 and a target of 0.25.
  desiredScreenPos = target * screenStep;
  const float moved = p - dragStartPos;
  const double dragTime = engine::Time::GameTime() - flickStartTimeStamp;
  // A flick counts from the nearest page, not from where the drag began. With the default
  // thresholds, 0.25 to 0.32 in 0.1 s moves 0.07, so the target goes from 0.25 to 0.5.
  if (dragTime < FlickTimeThreshold && std::fabs(moved) > FlickPercentThreshold) {
    const float direction = moved > 0 ? 1.0f : -1.0f;
    desiredScreenPos = std::clamp(desiredScreenPos + screenStep * direction, 0.0f, 1.0f);
  }
  canAnimate = true;
}
