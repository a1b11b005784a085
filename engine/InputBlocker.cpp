/*
 * Keeps a shared list of enabled blockers and compares the highest sorting order among the shown
 * ones with that of a widget's nearest canvas. IsReachable joins this test with those for
 * activity, drawing, hit-testers and alpha groups.
 */
#include "engine/InputBlocker.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/GraphicRaycaster.h"
#include "engine/Statics.h"

namespace engine {
namespace {

// The enabled blockers; a blocker leaves the list when it is disabled or destroyed.
std::vector<const InputBlocker*>& Blockers() {
  static std::vector<const InputBlocker*> blockers;
  return blockers;
}

const bool registered = Statics::Register([] { Blockers().clear(); });

}  // namespace

void InputBlocker::OnEnable() {
  (void)registered;
  Blockers().push_back(this);
}

void InputBlocker::OnDisable() {
  auto& blockers = Blockers();
  blockers.erase(std::remove(blockers.begin(), blockers.end(), this), blockers.end());
}

int InputBlocker::SortingOrderOf(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->Parent()) {
    if (auto* canvas = o->GetComponent<Canvas>()) return canvas->sortingOrder;
  }
  return 0;
}

int InputBlocker::TopShownOrder() {
  int top = std::numeric_limits<int>::min();
  for (const InputBlocker* blocker : Blockers()) {
    const GameObject& layer = blocker->GetGameObject();
    // A blocker can be enabled while its canvas is not drawn; it then covers nothing.
    if (!blocker->IsActiveAndEnabled() || !Canvas::IsDrawn(layer)) continue;
    top = std::max(top, SortingOrderOf(layer));
  }
  return top;
}

bool InputBlocker::Covers(const GameObject& object) {
  // The comparison is strict: a blocker at order 10 covers a widget at 5 but not one at 10.
  // Without a shown blocker the left side is the lowest int, so nothing is covered.
  return TopShownOrder() > SortingOrderOf(object);
}

bool IsReachable(const GameObject& widget) {
  return widget.ActiveInHierarchy() && Canvas::IsDrawn(widget) &&
         GraphicRaycaster::ReachesInput(widget) && CanvasGroup::AllowsInput(widget) &&
         !InputBlocker::Covers(widget);
}

}  // namespace engine
