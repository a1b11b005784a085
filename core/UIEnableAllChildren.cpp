/*
 * Activates children in index order, re-reading the count on each pass; deeper descendants keep
 * their own active flags.
 */
#include "core/UIEnableAllChildren.h"

#include "engine/GameObject.h"

namespace com::ondrel::Velmora {

void UIEnableAllChildren::OnEnable() {
  engine::GameObject& self = GetGameObject();
  for (size_t i = 0; i < self.ChildCount(); ++i) self.Child(i)->SetActive(true);
}

}  // namespace com::ondrel::Velmora
