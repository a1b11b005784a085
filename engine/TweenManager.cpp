/*
 * Keeps one list of running tweens and advances it from a frame hook. The factory methods differ
 * only in the pair of functions they hand to Add: one reads the start value, the other writes a
 * blend of start and end at progress p. Both share a heap-held start value, since it is filled in
 * after the factory has returned. Killing a target's tweens leaves their entries in the list, and
 * the next Update sweeps out the inactive ones. Callbacks may add or kill tweens in the middle of
 * a walk, which shapes the loops in Kill and Update.
 */
#include "engine/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "engine/Statics.h"

namespace engine {
namespace {

// Built on first use, so a call during another file's static initialisation still finds a ready
// list.
std::vector<TweenPtr>& Tweens() {
  static std::vector<TweenPtr> tweens;
  return tweens;
}

float Lerp(float a, float b, float p) { return a + (b - a) * p; }
// Rounds to a whole number, halves away from zero: halfway from 10 to 15 is 12.5, written as 13.
float Snap(float v, bool snapping) { return snapping ? std::round(v) : v; }

// Runs at program start. Frames with no current Engine advance nothing.
const bool registered = [] {
  Statics::Register([] { TweenManager::KillAll(); });
  Engine::AddFrameHook("tweens", [] {
    if (Engine* e = Engine::Current()) TweenManager::Update(e->DeltaMicros());
  });
  return true;
}();

}  // namespace

// The derived parts are already gone here, so the kill must not complete the tweens: a last write
// would touch destroyed members.
TweenTarget::~TweenTarget() { TweenManager::Kill(this); }

TweenPtr TweenManager::Add(const TweenTarget* target, double duration, std::function<void()> capture,
                           std::function<void(float)> apply) {
  (void)registered;
  auto t = std::make_shared<Tween>();
  t->target_ = target;
  // Seconds become whole microseconds, rounded by the added half: 0.25 gives 250000. A negative
  // duration becomes 0.
  t->durationMicros_ = std::max<int64_t>(0, static_cast<int64_t>(duration * 1e6 + 0.5));
  t->capture_ = std::move(capture);
  t->apply_ = std::move(apply);
  // The list and the caller share one tween, so ease, delay or loops set on the returned pointer
  // apply to the running one.
  Tweens().push_back(t);
  return t;
}

TweenPtr TweenManager::ToColor(Graphic* graphic, Color to, double duration) {
  auto from = std::make_shared<Color>();
  return Add(
      graphic, duration, [graphic, from] { *from = graphic->color; },
      [graphic, from, to](float p) {
        graphic->color = {Lerp(from->r, to.r, p), Lerp(from->g, to.g, p), Lerp(from->b, to.b, p),
                          Lerp(from->a, to.a, p)};
      });
}

TweenPtr TweenManager::ToAlpha(Graphic* graphic, float to, double duration) {
  auto from = std::make_shared<float>();
  // Touches alpha alone, so red, green and blue can change during the fade.
  return Add(
      graphic, duration, [graphic, from] { *from = graphic->color.a; },
      [graphic, from, to](float p) { graphic->color.a = Lerp(*from, to, p); });
}

TweenPtr TweenManager::ToAlpha(CanvasGroup* group, float to, double duration) {
  auto from = std::make_shared<float>();
  return Add(
      group, duration, [group, from] { *from = group->alpha; },
      [group, from, to](float p) { group->alpha = Lerp(*from, to, p); });
}

TweenPtr TweenManager::LocalMoveX(RectTransform* rect, float to, double duration, bool snapping) {
  return LocalMoveAxis(rect, &Vector3::x, to, duration, snapping);
}

TweenPtr TweenManager::LocalMoveY(RectTransform* rect, float to, double duration, bool snapping) {
  return LocalMoveAxis(rect, &Vector3::y, to, duration, snapping);
}

TweenPtr TweenManager::LocalMoveAxis(RectTransform* rect, float Vector3::*axis, float to, double duration,
                                     bool snapping) {
  auto from = std::make_shared<float>();
  return Add(
      rect, duration, [rect, from, axis] { *from = rect->LocalPosition().*axis; },
      [rect, from, axis, to, snapping](float p) {
        // The position is read afresh at each step, so an x tween and a y tween can run on one
        // rect together without undoing each other.
        Vector3 v = rect->LocalPosition();
        v.*axis = Snap(Lerp(*from, to, p), snapping);
        rect->SetLocalPosition(v);
      });
}

TweenPtr TweenManager::AnchorPos3D(RectTransform* rect, Vector3 to, double duration, bool snapping) {
  auto from = std::make_shared<Vector3>();
  return Add(
      rect, duration, [rect, from] { *from = rect->AnchoredPosition3D(); },
      [rect, from, to, snapping](float p) {
        rect->SetAnchoredPosition3D({Snap(Lerp(from->x, to.x, p), snapping), Snap(Lerp(from->y, to.y, p), snapping),
                                     Snap(Lerp(from->z, to.z, p), snapping)});
      });
}

TweenPtr TweenManager::Scale(RectTransform* rect, Vector3 to, double duration) {
  auto from = std::make_shared<Vector3>();
  return Add(
      rect, duration, [rect, from] { *from = rect->LocalScale(); },
      [rect, from, to](float p) {
        rect->SetLocalScale({Lerp(from->x, to.x, p), Lerp(from->y, to.y, p), Lerp(from->z, to.z, p)});
      });
}

// With a null target, Kill and the destructor cannot reach the tween. Whatever the two functions
// use must then outlive it, or the caller must kill it through the returned pointer.
TweenPtr TweenManager::ToFloat(const TweenTarget* target, std::function<float()> getter,
                               std::function<void(float)> setter, float to, double duration) {
  auto from = std::make_shared<float>();
  return Add(
      target, duration, [getter, from] { *from = getter(); },
      [setter, from, to](float p) { setter(Lerp(*from, to, p)); });
}

int TweenManager::Kill(const TweenTarget* target, bool complete) {
  if (!target) return 0;
  int n = 0;
  // Completion callbacks may add tweens, so walk by index over a copy.
  const std::vector<TweenPtr> snapshot = Tweens();
  for (const auto& t : snapshot) {
    // The flag is read at each tween's turn, so one already stopped by an earlier callback is not
    // counted.
    if (t->target_ == target && t->active_) {
      t->Kill(complete);
      ++n;
    }
  }
  return n;
}

bool TweenManager::IsTweening(const TweenTarget* target) {
  return std::any_of(Tweens().begin(), Tweens().end(),
                     [target](const TweenPtr& t) { return t->active_ && t->target_ == target; });
}

int TweenManager::ActiveCount() {
  return static_cast<int>(
      std::count_if(Tweens().begin(), Tweens().end(), [](const TweenPtr& t) { return t->active_; }));
}

void TweenManager::Update(int64_t deltaMicros) {
  auto& tweens = Tweens();
  // Tweens made during this step start with the next one.
  const size_t count = tweens.size();
  // Walks by index because a callback that adds a tween may move the vector's storage. The second
  // bound ends the loop when a callback empties the list through KillAll.
  for (size_t i = 0; i < count && i < tweens.size(); ++i) {
    // This copy keeps the tween alive while its own callback runs, even if the list drops it.
    TweenPtr t = tweens[i];
    t->Step(deltaMicros);
  }
  std::erase_if(tweens, [](const TweenPtr& t) { return !t->active_; });
}

void TweenManager::KillAll() {
  // Handles kept elsewhere must see their tween as inactive, so the flag is cleared before the
  // list. No completion callback runs.
  for (auto& t : Tweens()) t->active_ = false;
  Tweens().clear();
}

}  // namespace engine
