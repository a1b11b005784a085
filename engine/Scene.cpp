#include "engine/Scene.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/Time.h"

namespace engine {

namespace {

using Entry = std::pair<uint64_t, Component*>;  // creation order, component

bool EntryBefore(const Entry& e, uint64_t seq) { return e.first < seq; }

// The components of one pass in creation order. A pass walks them with a cursor that survives
// changes made by the calls themselves: a component added after the cursor is still visited,
// one removed is not.
class PassList {
 public:
  void Set(Component* c, uint64_t seq, bool member) {
    auto it = std::lower_bound(items_.begin(), items_.end(), seq, EntryBefore);
    const bool present = it != items_.end() && it->first == seq;
    if (member == present) return;
    if (member) {
      items_.insert(it, Entry{seq, c});
    } else {
      items_.erase(it);
    }
    ++version_;
  }
  void Clear() {
    items_.clear();
    ++version_;
  }
  bool Empty() const { return items_.empty(); }
  const std::vector<Entry>& Items() const { return items_; }

  template <typename F>
  void Visit(F&& f) {
    uint64_t last = 0;
    size_t i = 0;
    uint64_t seen = version_;
    while (true) {
      if (seen != version_) {
        seen = version_;
        i = static_cast<size_t>(std::lower_bound(items_.begin(), items_.end(), last + 1, EntryBefore) -
                                items_.begin());
      }
      if (i >= items_.size()) return;
      const Entry e = items_[i++];
      last = e.first;
      f(*e.second);
    }
  }

 private:
  std::vector<Entry> items_;
  uint64_t version_ = 0;
};

struct Wake {
  int64_t at;
  uint64_t seq;
  Component* component;
};

struct WakeLater {
  bool operator()(const Wake& a, const Wake& b) const { return a.at > b.at; }
};

}  // namespace

struct Scene::Schedule {
  uint64_t nextSeq = 1;
  PassList start, update, late;
  // Components with a routine to look at every frame (a frame wait, a predicate, an operation,
  // one in the middle of running), at the end of the frame, or in a fixed step.
  PassList poll, endOfFrame, fixed;
  // Timed waits and delayed calls by wake time, on the game and the real clock; earliest on top.
  std::vector<Wake> gameWakes, realWakes;
  // The components being stepped in this phase; one that goes away is blanked here.
  std::vector<Entry>* stepping = nullptr;
  bool removed = false;  // order_ holds blanks to drop at the next sweep

  void ClearAll() {
    for (PassList* list : {&start, &update, &late, &poll, &endOfFrame, &fixed}) list->Clear();
    gameWakes.clear();
    realWakes.clear();
    if (stepping) {
      for (Entry& e : *stepping) e.second = nullptr;
    }
  }
};

Scene::Scene(std::string name) : name_(std::move(name)), schedule_(std::make_unique<Schedule>()) {}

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

void Scene::Register(Component* component) {
  component->seq_ = schedule_->nextSeq++;
  for (const MarkedType& m : markedTypes_)
    if (m.is(component)) component->typeBits_ |= m.bit;
  order_.push_back(component);
}

uint32_t Scene::MarkType(const std::type_info& type, bool (*is)(const Component*)) const {
  for (const MarkedType& m : markedTypes_)
    if (m.type == &type || *m.type == type) return m.bit;
  if (markedTypes_.size() >= 32) return 0;
  const uint32_t bit = uint32_t{1} << markedTypes_.size();
  markedTypes_.push_back(MarkedType{&type, bit, is});
  for (Component* c : order_)
    if (c && is(c)) c->typeBits_ |= bit;
  return bit;
}

void Scene::Unregister(Component* component) {
  Schedule& s = *schedule_;
  const uint64_t seq = component->seq_;
  // order_ is in creation order with blanks where components went; search the non-blank ones.
  auto it = std::partition_point(order_.begin(), order_.end(), [&](const Component* c) {
    return c == nullptr ? true : c->seq_ < seq;
  });
  if (it == order_.end() || *it != component) it = std::find(order_.begin(), order_.end(), component);
  if (it != order_.end()) {
    *it = nullptr;
    s.removed = true;
  }
  for (PassList* list : {&s.start, &s.update, &s.late, &s.poll, &s.endOfFrame, &s.fixed}) {
    list->Set(component, seq, false);
  }
  for (std::vector<Wake>* wakes : {&s.gameWakes, &s.realWakes}) {
    if (std::erase_if(*wakes, [component](const Wake& w) { return w.component == component; }) > 0) {
      std::make_heap(wakes->begin(), wakes->end(), WakeLater{});
    }
  }
  if (s.stepping) {
    for (Entry& e : *s.stepping) {
      if (e.second == component) e.second = nullptr;
    }
  }
}

void Scene::Track(Component* c) {
  Schedule& s = *schedule_;
  if (c->seq_ == 0) return;
  const uint64_t seq = c->seq_;
  const bool live = !c->destroyed_;
  const bool active = live && c->enabledCalled_;
  s.start.Set(c, seq, active && !c->started_);
  s.update.Set(c, seq, active && c->started_ && !c->updateUnused_);
  s.late.Set(c, seq, active && c->started_ && !c->lateUpdateUnused_);
  s.poll.Set(c, seq, live && c->pollsEachFrame_);
  s.endOfFrame.Set(c, seq, live && c->waitsEndOfFrame_);
  s.fixed.Set(c, seq, live && c->waitsFixed_);
  const auto queue = [&](std::vector<Wake>& wakes, int64_t wake, int64_t& queued) {
    if (!live || wake == INT64_MAX) {
      queued = INT64_MAX;  // an entry still in the queue no longer matches and is dropped
      return;
    }
    if (wake == queued) return;
    queued = wake;
    wakes.push_back(Wake{wake, seq, c});
    std::push_heap(wakes.begin(), wakes.end(), WakeLater{});
  };
  queue(s.gameWakes, c->gameWake_, c->queuedGameWake_);
  queue(s.realWakes, c->realWake_, c->queuedRealWake_);
}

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
  schedule_->start.Visit([](Component& c) {
    if (!c.started_ && c.awoken_ && c.IsActiveAndEnabled()) c.DoStart();
  });
}

void Scene::Update() {
  schedule_->update.Visit([this](Component& c) {
    if (!c.started_ || !c.IsActiveAndEnabled()) return;
    c.Update();
    if (c.updateUnused_) Track(&c);
  });
}

void Scene::StepRoutines(detail::Phase phase) {
  Schedule& s = *schedule_;
  if (phase != detail::Phase::Update) {
    PassList& list = phase == detail::Phase::Fixed ? s.fixed : s.endOfFrame;
    list.Visit([phase](Component& c) {
      if (c.IsDestroyed()) return;
      c.StepRoutines(phase);
      c.Reschedule();
    });
    return;
  }
  // Those that look every frame, and those whose earliest wake time has come, in creation order.
  std::vector<Entry> batch(s.poll.Items().begin(), s.poll.Items().end());
  const size_t polled = batch.size();
  const auto due = [&](std::vector<Wake>& wakes, int64_t now, int64_t Component::*queued) {
    while (!wakes.empty() && wakes.front().at <= now) {
      std::pop_heap(wakes.begin(), wakes.end(), WakeLater{});
      const Wake w = wakes.back();
      wakes.pop_back();
      if (w.component->*queued != w.at) continue;  // superseded by a later Reschedule
      w.component->*queued = INT64_MAX;
      batch.emplace_back(w.seq, w.component);
    }
  };
  due(s.gameWakes, Time::GameMicros(), &Component::queuedGameWake_);
  due(s.realWakes, Time::RealMicros(), &Component::queuedRealWake_);
  if (batch.empty()) return;
  if (batch.size() > polled) {
    std::sort(batch.begin(), batch.end());
    batch.erase(std::unique(batch.begin(), batch.end()), batch.end());
  }
  std::vector<Entry>* outer = std::exchange(s.stepping, &batch);
  for (size_t i = 0; i < batch.size(); ++i) {
    Component* c = batch[i].second;
    if (!c || c->IsDestroyed()) continue;
    c->StepRoutines(phase);
    if (batch[i].second && !c->IsDestroyed()) c->RunInvokes();
    if (batch[i].second) c->Reschedule();
  }
  s.stepping = outer;
}

void Scene::LateUpdate() {
  schedule_->late.Visit([this](Component& c) {
    if (!c.started_ || !c.IsActiveAndEnabled()) return;
    c.LateUpdate();
    if (c.lateUpdateUnused_) Track(&c);
  });
}

bool Scene::HasFixedWork() const { return !schedule_->fixed.Empty(); }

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
  if (schedule_->removed) {
    order_.erase(std::remove(order_.begin(), order_.end(), nullptr), order_.end());
    schedule_->removed = false;
  }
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
  schedule_->ClearAll();
  pendingDestroy_.clear();
  roots_.clear();
  order_.clear();
  loaded_ = false;
}

}  // namespace engine
