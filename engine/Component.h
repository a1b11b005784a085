// Base of every behaviour attached to a GameObject. The scene calls the lifecycle hooks in the
// engine's order: Awake once, OnEnable, Start once before the first frame, Update and
// LateUpdate every frame, OnApplicationPause/OnApplicationQuit, OnDisable and OnDestroy.
// A component owns the routines and delayed calls it starts; they stop when it is disabled
// (routines) or destroyed (both) and never resume after that.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Routine.h"

namespace engine {

class GameObject;
class Scene;

class Component {
 public:
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& GetGameObject() const { return *gameObject_; }
  const std::string& Name() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  bool IsDestroyed() const { return destroyed_; }
  // The scene's marks of the types this component is (Scene::TypeBit).
  uint32_t TypeBits() const { return typeBits_; }

  template <typename T>
  T* GetComponent() const;
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  T* GetComponentInParent() const;

  // Runs the routine up to its first wait at once, then from the frame loop.
  RoutineHandle StartCoroutine(Routine routine, std::string name = {});
  void StopCoroutine(RoutineHandle handle);
  void StopCoroutine(std::string_view name);
  void StopAllCoroutines();
  bool IsRunning(RoutineHandle handle) const;
  size_t RunningRoutineCount() const;

  // Delayed and repeating calls on game time, cancelled by name.
  void Invoke(std::string name, double delay, std::function<void()> call);
  void InvokeRepeating(std::string name, double delay, double rate, std::function<void()> call);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;

 protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The defaults mark the component as having none, so the scene drops it from that pass.
  virtual void Update() { updateUnused_ = true; }
  virtual void LateUpdate() { lateUpdateUnused_ = true; }
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class Scene;

  struct RunningRoutine {
    uint64_t id;
    std::string name;
    Routine routine;
    bool stopped = false;
    bool running = false;
  };
  struct PendingInvoke {
    std::string name;
    int64_t due;
    int64_t rate;  // 0 for a single call
    int64_t scheduledFrame;
    std::function<void()> call;
    bool cancelled = false;
  };

  // Lifecycle driven by the scene and the object tree.
  void DoAwake();
  void DoEnable();
  void DoDisable();
  void DoStart();
  void DoDestroy();
  void StepRoutines(detail::Phase phase);
  void RunInvokes();
  void PruneRoutines();
  // Works out what the routines and delayed calls wait for and tells the scene.
  void Reschedule();

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroyed_ = false;
  bool destroyCalled_ = false;
  int steppingDepth_ = 0;
  uint64_t seq_ = 0;  // creation order in the scene, the order of every pass
  uint32_t typeBits_ = 0;
  bool updateUnused_ = false;
  bool lateUpdateUnused_ = false;
  // What the routines and delayed calls wait for, as of the last Reschedule().
  bool pollsEachFrame_ = false;
  bool waitsEndOfFrame_ = false;
  bool waitsFixed_ = false;
  int64_t gameWake_ = INT64_MAX;
  int64_t realWake_ = INT64_MAX;
  // The wake times the scene's queues hold for this component.
  int64_t queuedGameWake_ = INT64_MAX;
  int64_t queuedRealWake_ = INT64_MAX;
  std::vector<std::unique_ptr<RunningRoutine>> routines_;
  std::vector<std::unique_ptr<PendingInvoke>> invokes_;
};

}  // namespace engine

#include "engine/GameObject.h"
