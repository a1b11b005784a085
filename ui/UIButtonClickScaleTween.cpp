#include "ui/UIButtonClickScaleTween.h"

#include <memory>

#include "engine/RectTransform.h"
#include "engine/TweenManager.h"

namespace com::ondrel::Velmora::UI {

void UIButtonClickScaleTween::Awake() {
  UITween::Awake();
  if (engine::RectTransform* rect = RectTransform()) restScale_ = rect->LocalScale();
}

void UIButtonClickScaleTween::PlayTween() {
  UITween::PlayTween();
  engine::RectTransform* rect = RectTransform();
  if (!rect) return;
  // One progress value runs 0 -> 1 -> 0: down from where the press caught the element, then
  // back up to the resting scale (not to the caught scale, which a quick second press would
  // otherwise keep).
  const engine::Vector3 from = rect->LocalScale();
  const engine::Vector3 rest = restScale_;
  const engine::Vector3 low = minScale;
  auto self = std::make_shared<std::weak_ptr<engine::Tween>>();
  auto progress = std::make_shared<float>(0.0f);
  tween = engine::TweenManager::ToFloat(
      rect, [progress] { return *progress; },
      [rect, from, rest, low, self, progress](float p) {
        *progress = p;
        auto t = self->lock();
        const bool goingUp = t && t->Elapsed() >= t->Duration();
        const engine::Vector3 top = goingUp ? rest : from;
        rect->SetLocalScale(top + (low - top) * p);
      },
      1.0f, duration);
  *self = tween;
  tween->SetEase(easeType).SetLoops(2, engine::LoopType::Yoyo);
}

}  // namespace com::ondrel::Velmora::UI
