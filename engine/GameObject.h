// A node of the scene's object tree: a name, a parent, ordered children, its own active flag
// and the components it carries. Deactivating an object disables every enabled component
// below it; activating it enables them again, waking them the first time.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"

namespace engine {

class Scene;

class GameObject {
 public:
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Scene& GetScene() const { return *scene_; }

  GameObject* Parent() const { return parent_; }
  // Moves the object (and ownership of it) under another parent, or to the scene's root.
  void SetParent(GameObject* parent);
  size_t ChildCount() const { return children_.size(); }
  GameObject* Child(size_t index) const;
  // A direct child by name, or a descendant by "a/b/c" path; nullptr when absent.
  GameObject* Find(std::string_view path) const;
  // The first object with this name anywhere below, searched breadth first.
  GameObject* FindDescendant(std::string_view name) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  GameObject& CreateChild(std::string name);

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Adds a component; in a running scene it wakes and is enabled at once.
  template <typename T, typename... Args>
  T& AddComponent(Args&&... args);
  template <typename T>
  T* GetComponent() const;
  template <typename T>
  std::vector<T*> GetComponents() const;
  // Searches this object and then its children, depth first.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <typename T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Destroys the object at the end of the frame (disables and destroys its components).
  static void Destroy(GameObject* object);
  bool IsDestroyed() const { return destroyed_; }

 private:
  friend class Scene;
  GameObject(Scene& scene, std::string name, GameObject* parent);
  Component& Attach(std::unique_ptr<Component> component);
  // Calls OnEnable/OnDisable below after the object's effective activity changed.
  void PropagateActivity(bool nowActive);
  // Recomputes the cached activity of this object and everything below it.
  void RefreshActivity();
  void MarkDestroyed();
  template <typename T, typename F>
  void Visit(bool includeInactive, F&& f) const;

  Scene* scene_;
  std::string name_;
  GameObject* parent_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;  // kept up to date on every change of a flag or a parent
  bool destroyed_ = false;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <typename T, typename... Args>
T& GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  auto component = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
  return static_cast<T&>(Attach(std::move(component)));
}

template <typename T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) return t;
  }
  return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
  }
  return out;
}

template <typename T, typename F>
void GameObject::Visit(bool includeInactive, F&& f) const {
  if (!includeInactive && !ActiveInHierarchy()) return;
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) {
      if (!f(t)) return;
    }
  }
  for (const auto& child : children_) child->Visit<T>(includeInactive, f);
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  Visit<T>(includeInactive, [&](T* t) {
    if (!found) found = t;
    return found == nullptr;
  });
  return found;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  Visit<T>(includeInactive, [&](T* t) {
    out.push_back(t);
    return true;
  });
  return out;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o; o = o->parent_) {
    if (T* t = o->GetComponent<T>()) return t;
  }
  return nullptr;
}

}  // namespace engine

namespace engine {

template <typename T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine
