/*
 * Folds the enabled groups from an object up to its root into one answer: opacities multiply, so
 * 0.5 under 0.5 gives 0.25, while one blocking group refuses input.
 */
#include "engine/CanvasGroup.h"

namespace engine {

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
  float a = 1;
  for (const GameObject* o = &object; o; o = o->Parent()) {
    for (auto* g : o->GetComponents<CanvasGroup>()) {
      if (g->Enabled()) a *= g->alpha;
    }
  }
  return a;
}

bool CanvasGroup::AllowsInput(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->Parent()) {
    for (auto* g : o->GetComponents<CanvasGroup>()) {
      if (g->Enabled() && (!g->interactable || !g->blocksRaycasts)) return false;
    }
  }
  return true;
}

}  // namespace engine
