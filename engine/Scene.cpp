#include "engine/Scene.h"

#include <algorithm>

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() { DestroyAll(); }

GameObject& Scene::CreateGameObject(std::string name, GameObject* parent) {
  if (parent) return parent->CreateChild(std::move(name));
  roots_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), nullptr)));
  return *roots_.back();
}

GameObject* Scene::Root(size_t index) const {
  return index < roots_.size() ? roots_[index].get() : nullptr;
}

GameObject* Scene::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (const auto& root : roots_) {
    if (root->Name() != head || root->IsDestroyed()) continue;
    if (slash == std::string_view::npos) return root.get();
    if (GameObject* found = root->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

void Scene::Register(Component* component) { order_.push_back(component); }

template <typename F>
void Scene::ForEachComponent(F&& f) {
  // Index loop: components added during the pass are visited too, removed ones are skipped.
  for (size_t i = 0; i < order_.size(); ++i) {
    Component* c = order_[i];
    if (c && !c->IsDestroyed()) f(*c);
  }
}

void Scene::Activate() {
  if (loaded_) return;
  loaded_ = true;
  ForEachComponent([](Component& c) {
    if (c.GetGameObject().ActiveInHierarchy() && !c.awoken_) c.DoAwake();
  });
  ForEachComponent([](Component& c) {
    if (c.awoken_ && c.enabled_ && c.GetGameObject().ActiveInHierarchy() && !c.enabledCalled_) {
      c.DoEnable();
    }
  });
}

void Scene::StartPending() {
  ForEachComponent([](Component& c) {
    if (!c.started_ && c.awoken_ && c.IsActiveAndEnabled()) c.DoStart();
  });
}

void Scene::Update() {
  ForEachComponent([](Component& c) {
    if (c.started_ && c.IsActiveAndEnabled()) c.Update();
  });
}

void Scene::StepRoutines(detail::Phase phase) {
  ForEachComponent([phase](Component& c) {
    c.StepRoutines(phase);
    if (phase == detail::Phase::Update && !c.IsDestroyed()) c.RunInvokes();
  });
}

void Scene::LateUpdate() {
  ForEachComponent([](Component& c) {
    if (c.started_ && c.IsActiveAndEnabled()) c.LateUpdate();
  });
}

void Scene::SendPause(bool paused) {
  ForEachComponent([paused](Component& c) {
    if (c.awoken_ && c.GetGameObject().ActiveInHierarchy()) c.OnApplicationPause(paused);
  });
}

void Scene::SendQuit() {
  ForEachComponent([](Component& c) {
    if (c.awoken_ && c.GetGameObject().ActiveInHierarchy()) c.OnApplicationQuit();
  });
}

void Scene::Sweep() {
  while (!pendingDestroy_.empty()) {
    std::vector<GameObject*> batch;
    batch.swap(pendingDestroy_);
    for (GameObject* object : batch) {
      auto& siblings = object->parent_ ? object->parent_->children_ : roots_;
      auto it = std::find_if(siblings.begin(), siblings.end(),
                             [object](const auto& p) { return p.get() == object; });
      if (it == siblings.end()) continue;  // already removed with a destroyed parent
      std::unique_ptr<GameObject> owned = std::move(*it);
      siblings.erase(it);
      // ~GameObject disables and destroys the components below, then unregisters them.
    }
  }
  order_.erase(std::remove(order_.begin(), order_.end(), nullptr), order_.end());
}

void Scene::DestroyAll() {
  if (destroyingAll_) return;
  destroyingAll_ = true;
  for (Component* c : order_) {
    if (c && c->enabledCalled_) c->DoDisable();
  }
  for (Component* c : order_) {
    if (c) c->DoDestroy();
  }
  pendingDestroy_.clear();
  roots_.clear();
  order_.clear();
  loaded_ = false;
}

}  // namespace engine
