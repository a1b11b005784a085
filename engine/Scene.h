// A scene owns its objects and their components and keeps them in creation order, which is the
// order every lifecycle call follows. Activating a scene wakes all its components before any
// of them is enabled.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/GameObject.h"

namespace engine {

class Scene {
 public:
  explicit Scene(std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  bool IsLoaded() const { return loaded_; }

  GameObject& CreateGameObject(std::string name, GameObject* parent = nullptr);
  size_t RootCount() const { return roots_.size(); }
  GameObject* Root(size_t index) const;
  // A root object by name, or a descendant by "root/child/..." path.
  GameObject* Find(std::string_view path) const;

  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& root : roots_) {
      if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }

  // Marks every component of type T, now and as they are added, with a bit of the scene's own
  // (at most 32 types), so a caller tells an object's components apart by their TypeBits without
  // casting. A type keeps its bit for the scene's life; 0 when the bits are used up.
  template <typename T>
  uint32_t TypeBit() const {
    return MarkType(typeid(T),
                    [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; });
  }

  // Wakes every component of active objects, then enables them. Done once.
  void Activate();

  // Frame phases, called by the engine.
  void StartPending();
  void Update();
  void StepRoutines(detail::Phase phase);
  void LateUpdate();
  void SendPause(bool paused);
  void SendQuit();
  // True when a routine waits for a fixed step; the engine runs no fixed steps otherwise.
  bool HasFixedWork() const;
  // Disables and destroys the objects marked for destruction this frame.
  void Sweep();
  // Disables and destroys everything (unload or shutdown).
  void DestroyAll();

 private:
  friend class GameObject;
  friend class Component;
  // Each pass keeps the components that take part in it (engine/SceneSchedule.cpp).
  struct Schedule;
  void Register(Component* component);
  void Unregister(Component* component);
  // Re-reads a component's state and puts it in or out of each pass.
  void Track(Component* component);
  template <typename F>
  void ForEachComponent(F&& f);
  struct MarkedType {
    const std::type_info* type;
    uint32_t bit;
    bool (*is)(const Component*);
  };
  uint32_t MarkType(const std::type_info& type, bool (*is)(const Component*)) const;

  std::string name_;
  bool loaded_ = false;
  bool destroyingAll_ = false;
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<Component*> order_;
  std::vector<GameObject*> pendingDestroy_;
  std::unique_ptr<Schedule> schedule_;
  mutable std::vector<MarkedType> markedTypes_;
};

}  // namespace engine
