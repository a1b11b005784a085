/*
 * Shuffles the order of the object's children once, at start, by moving each to a random index.
 */
#include "ui/UIContentIndexShuffler.h"

#include <vector>

#include "engine/GameObject.h"
#include "platform/Random.h"

namespace com::ondrel::Velmora::UI {

void UIContentIndexShuffler::Start() {
  engine::GameObject& self = GetGameObject();
  std::vector<engine::GameObject*> children;
  // Copied first, because SetSiblingIndex changes the order that Child reads.
  for (size_t i = 0; i < self.ChildCount(); ++i) children.push_back(self.Child(i));
  const int count = static_cast<int>(children.size());
  for (auto* child : children) child->SetSiblingIndex(platform::Random::Range(0, count));
}

}  // namespace com::ondrel::Velmora::UI
