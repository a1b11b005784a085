/*
 * Keeps a tree in which each parent owns its children and the scene owns the roots, and turns
 * changes of activity into enable and disable calls on components. Such a change takes two passes:
 * RefreshActivity brings the cached flags of the subtree up to date, then PropagateActivity calls
 * the components, which therefore see settled flags. Components are called only once the scene is
 * loaded. Destroy just marks a subtree and queues its top object with the scene; the disabling and
 * destroying happen in the destructor.
 */
#include "engine/GameObject.h"

#include <algorithm>
#include <deque>

#include "engine/Scene.h"
#include "engine/UiChanges.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name, GameObject* parent)
    : scene_(&scene), name_(std::move(name)), parent_(parent),
      activeInHierarchy_(parent == nullptr || parent->activeInHierarchy_) {}

GameObject::~GameObject() {
  // Disable everything below first, then destroy, as the engine does for a whole subtree.
  std::vector<Component*> below;
  // Walks breadth first, so in both passes below an object's components come before those of its
  // children.
  std::deque<GameObject*> queue{this};
  while (!queue.empty()) {
    GameObject* o = queue.front();
    queue.pop_front();
    for (auto& c : o->components_) below.push_back(c.get());
    for (auto& child : o->children_) queue.push_back(child.get());
  }
  for (Component* c : below) {
    if (c->enabledCalled_) c->DoDisable();
  }
  for (Component* c : below) c->DoDestroy();
  if (!scene_->destroyingAll_) {
    for (Component* c : below) scene_->Unregister(c);
  }
  // Children go before this object's own components; left to the members' declaration order, the
  // components would go first.
  children_.clear();
  components_.clear();
}

void GameObject::SetParent(GameObject* parent) {
  if (parent == parent_ || parent == this) return;
  UiChanges::Mark();
  const bool wasActive = ActiveInHierarchy();
  auto& from = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
  if (it == from.end()) return;
  // Ownership is taken out before the erase, which would otherwise delete this object.
  std::unique_ptr<GameObject> self = std::move(*it);
  from.erase(it);
  parent_ = parent;
  auto& to = parent ? parent->children_ : scene_->roots_;
  to.push_back(std::move(self));
  RefreshActivity();
  const bool nowActive = ActiveInHierarchy();
  if (wasActive != nowActive && scene_->IsLoaded()) PropagateActivity(nowActive);
}

GameObject* GameObject::Child(size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* current = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (const auto& child : current->children_) {
      if (child->name_ == head && !child->destroyed_) {
        next = child.get();
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    // For "a/b" the first round matches "a" and leaves "b"; with no slash left the path becomes
    // empty and the loop ends. An empty path never enters the loop and gives nullptr.
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return current == this ? nullptr : const_cast<GameObject*>(current);
}

GameObject* GameObject::FindDescendant(std::string_view name) const {
  std::deque<const GameObject*> queue;
  for (const auto& child : children_) queue.push_back(child.get());
  while (!queue.empty()) {
    const GameObject* o = queue.front();
    queue.pop_front();
    if (o->name_ == name && !o->destroyed_) return const_cast<GameObject*>(o);
    for (const auto& child : o->children_) queue.push_back(child.get());
  }
  return nullptr;
}

int GameObject::SiblingIndex() const {
  const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
  for (size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == this) return static_cast<int>(i);
  }
  return -1;
}

void GameObject::SetSiblingIndex(int index) {
  auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
  const int from = SiblingIndex();
  if (from < 0) return;
  UiChanges::Mark();
  const int last = static_cast<int>(siblings.size()) - 1;
  // The index is the final position, counted after the removal. With four siblings, a huge index
  // clamps to 3; the erase leaves three, so inserting at 3 appends.
  const int to = std::clamp(index, 0, last);
  std::unique_ptr<GameObject> self = std::move(siblings[from]);
  siblings.erase(siblings.begin() + from);
  siblings.insert(siblings.begin() + to, std::move(self));
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

GameObject& GameObject::CreateChild(std::string name) {
  UiChanges::Mark();
  children_.push_back(std::unique_ptr<GameObject>(new GameObject(*scene_, std::move(name), this)));
  return *children_.back();
}

void GameObject::RefreshActivity() {
  // Reads the parent's cached flag, so a parent must be refreshed before its children.
  const bool now = activeSelf_ && (parent_ == nullptr || parent_->activeInHierarchy_);
  if (now == activeInHierarchy_) return;  // nothing below changes either
  activeInHierarchy_ = now;
  for (auto& child : children_) child->RefreshActivity();
}

void GameObject::SetActive(bool active) {
  if (active == activeSelf_) return;
  UiChanges::Mark();
  const bool wasActive = ActiveInHierarchy();
  activeSelf_ = active;
  RefreshActivity();
  const bool nowActive = ActiveInHierarchy();
  // Under an inactive parent the flag changes but the effective state does not, so no component is
  // called.
  if (wasActive != nowActive && scene_->IsLoaded() && !destroyed_) PropagateActivity(nowActive);
}

void GameObject::PropagateActivity(bool nowActive) {
  // Walks by index and rereads the size because waking or enabling a component may attach another,
  // which can reallocate the vector and break an iterator.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->IsDestroyed()) continue;
    if (nowActive) {
      if (!c->awoken_) c->DoAwake();
      // Activity is checked again because DoAwake may have switched this object off;
      // enabledCalled_ prevents a second enable.
      if (c->enabled_ && !c->enabledCalled_ && ActiveInHierarchy()) c->DoEnable();
    } else if (c->enabledCalled_) {
      c->DoDisable();
    }
  }
  // A component may reorder its siblings while it is enabled (a list entry taking its place), so
  // the children are walked from a snapshot: each is reached exactly once.
  std::vector<GameObject*> children;
  children.reserve(children_.size());
  for (const auto& child : children_) children.push_back(child.get());
  for (GameObject* child : children) {
    // Skips a child that was moved to another parent during the walk, and one whose own flag is
    // off, since its subtree stays inactive either way.
    if (child->parent_ == this && child->activeSelf_ && !child->destroyed_)
      child->PropagateActivity(nowActive);
  }
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
  UiChanges::Mark();
  component->gameObject_ = this;
  Component& ref = *component;
  components_.push_back(std::move(component));
  // The component is linked, stored and registered before it wakes, so its wake-up code can
  // already find its object and siblings.
  scene_->Register(&ref);
  if (scene_->IsLoaded() && ActiveInHierarchy() && !destroyed_) {
    ref.DoAwake();
    if (ref.enabled_ && !ref.enabledCalled_ && ActiveInHierarchy()) ref.DoEnable();
  }
  return ref;
}

void GameObject::MarkDestroyed() {
  destroyed_ = true;
  for (auto& c : components_) c->destroyed_ = true;
  for (auto& child : children_) child->MarkDestroyed();
}

void GameObject::Destroy(GameObject* object) {
  // MarkDestroyed flags the whole subtree, so destroying a child after its parent returns here and
  // queues nothing more.
  if (!object || object->destroyed_) return;
  UiChanges::Mark();
  object->MarkDestroyed();
  object->scene_->pendingDestroy_.push_back(object);
}

}  // namespace engine
