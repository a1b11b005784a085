/*
 * Walks from an object up to its root, stopping at the first disabled canvas.
 */
#include "engine/Canvas.h"

namespace engine {

bool Canvas::IsDrawn(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->Parent()) {
    for (auto* c : o->GetComponents<Canvas>()) {
      if (!c->Enabled()) return false;
    }
  }
  return true;
}

}  // namespace engine
