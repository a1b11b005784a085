/*
 * Walks from the object up to its root; one disabled hit-tester on the way blocks input.
 */
#include "engine/GraphicRaycaster.h"

namespace engine {

bool GraphicRaycaster::ReachesInput(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->Parent()) {
    for (auto* r : o->GetComponents<GraphicRaycaster>()) {
      if (!r->Enabled()) return false;
    }
  }
  return true;
}

}  // namespace engine
