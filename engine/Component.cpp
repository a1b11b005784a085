/*
 * Runs a component's lifecycle hooks and the routines and delayed calls it owns. Starting,
 * stopping or cancelling such work ends in Reschedule, which reduces what is waited for to a few
 * flags and the earliest wake times, then hands the component to the scene through Track. Entries
 * are first marked stopped or cancelled and erased later, so the lists can be changed by code that
 * runs while they are being walked.
 */
#include "engine/Component.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/UiChanges.h"

namespace engine {
namespace {
// Counts across all components, so one component's handle does not match another's routine.
uint64_t nextRoutineId = 1;
}

Component::~Component() = default;

const std::string& Component::Name() const { return gameObject_->Name(); }

void Component::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  UiChanges::Mark();
  enabled_ = enabled;
  // Outside a loaded scene or under an inactive object only the flag changes; no hook runs here.
  if (destroyed_ || !gameObject_->GetScene().IsLoaded() || !gameObject_->ActiveInHierarchy()) return;
  if (enabled) {
    if (!awoken_) DoAwake();
    // Awake may have called SetEnabled itself, so both flags are looked at again before OnEnable.
    if (!enabledCalled_ && enabled_) DoEnable();
  } else if (enabledCalled_) {
    DoDisable();
  }
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && !destroyed_ && gameObject_->ActiveInHierarchy();
}

void Component::DoAwake() {
  awoken_ = true;
  Awake();
}

void Component::DoEnable() {
  enabledCalled_ = true;
  gameObject_->GetScene().Track(this);
  OnEnable();
}

// The flag is cleared before the hook, so disabling again from inside OnDisable does not run it
// twice. Routines stop after the hook; delayed calls stay pending.
void Component::DoDisable() {
  enabledCalled_ = false;
  gameObject_->GetScene().Track(this);
  OnDisable();
  StopAllCoroutines();
}

void Component::DoStart() {
  started_ = true;
  gameObject_->GetScene().Track(this);
  Start();
}

// OnDestroy runs at most once, and only after Awake has been called. destroyed_ is set before the
// hook, so StartCoroutine and InvokeRepeating refuse new work from inside it.
void Component::DoDestroy() {
  if (!awoken_ || destroyCalled_) {
    destroyCalled_ = true;
    return;
  }
  destroyCalled_ = true;
  destroyed_ = true;
  OnDestroy();
  StopAllCoroutines();
  CancelInvoke();
}

// Works everything out afresh from both lists. INT64_MAX means that nothing waits on that clock; a
// routine due at 5,000,000 and a delayed call due at 3,000,000 give a game wake time of 3,000,000.
void Component::Reschedule() {
  if (!gameObject_) return;
  bool poll = false;
  bool endOfFrame = false;
  bool fixed = false;
  int64_t game = INT64_MAX;
  int64_t real = INT64_MAX;
  for (const auto& r : routines_) {
    if (r->stopped) continue;
    if (r->running) {
      poll = true;  // suspended somewhere up the call stack; looked at again after it returns
      continue;
    }
    // A routine waiting for another one waits for whatever that one waits for.
    const detail::PromiseBase* p = &r->routine.Promise();
    while (p->wait == detail::WaitKind::Child && p->child) p = p->child;
    switch (p->wait) {
      case detail::WaitKind::GameTime: game = std::min(game, p->until); break;
      case detail::WaitKind::RealTime: real = std::min(real, p->until); break;
      case detail::WaitKind::EndOfFrame: endOfFrame = true; break;
      case detail::WaitKind::Fixed: fixed = true; break;
      default: poll = true; break;
    }
  }
  for (const auto& i : invokes_) {
    if (!i->cancelled) game = std::min(game, i->due);
  }
  pollsEachFrame_ = poll;
  waitsEndOfFrame_ = endOfFrame;
  waitsFixed_ = fixed;
  gameWake_ = game;
  realWake_ = real;
  gameObject_->GetScene().Track(this);
}

RoutineHandle Component::StartCoroutine(Routine routine, std::string name) {
  if (!IsActiveAndEnabled()) {
    Log::Warning("Coroutine couldn't be started because the the game object '" + Name() +
                 "' is inactive!");
    return {};
  }
  if (!routine.Valid()) return {};
  auto entry = std::make_unique<RunningRoutine>();
  entry->id = nextRoutineId++;
  entry->name = std::move(name);
  entry->routine = std::move(routine);
  RunningRoutine* raw = entry.get();
  routines_.push_back(std::move(entry));
  // The raised depth keeps PruneRoutines from freeing this routine's frame while Begin runs it,
  // even if the body stops itself or starts others. The raw pointer survives growth of the list
  // because the entries are held by unique_ptr.
  ++steppingDepth_;
  raw->running = true;
  detail::Begin(raw->routine.Promise());
  raw->running = false;
  if (raw->routine.Done()) raw->stopped = true;
  --steppingDepth_;
  // The id is copied out first, since pruning frees the entry of a routine that has already
  // finished.
  const RoutineHandle handle{raw->id};
  PruneRoutines();
  Reschedule();
  return handle;
}

void Component::StopCoroutine(RoutineHandle handle) {
  for (auto& r : routines_) {
    if (r->id == handle.id) r->stopped = true;
  }
  PruneRoutines();
  Reschedule();
}

void Component::StopCoroutine(std::string_view name) {
  for (auto& r : routines_) {
    // An empty name matches nothing, so unnamed routines cannot be stopped all together by passing
    // one.
    if (!name.empty() && r->name == name) r->stopped = true;
  }
  PruneRoutines();
  Reschedule();
}

void Component::StopAllCoroutines() {
  for (auto& r : routines_) r->stopped = true;
  PruneRoutines();
  Reschedule();
}

bool Component::IsRunning(RoutineHandle handle) const {
  return std::any_of(routines_.begin(), routines_.end(),
                     [&](const auto& r) { return r->id == handle.id && !r->stopped; });
}

size_t Component::RunningRoutineCount() const {
  return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(),
                                           [](const auto& r) { return !r->stopped; }));
}

void Component::StepRoutines(detail::Phase phase) {
  if (routines_.empty()) return;
  ++steppingDepth_;
  // Goes by index and reads the size each time, because a step may start routines and grow the
  // list; those are reached in this same pass.
  for (size_t i = 0; i < routines_.size(); ++i) {
    RunningRoutine* r = routines_[i].get();
    if (r->stopped) continue;
    r->running = true;
    const bool done = detail::Step(r->routine.Promise(), phase);
    r->running = false;
    if (done) r->stopped = true;
  }
  --steppingDepth_;
  PruneRoutines();
}

void Component::PruneRoutines() {
  // A routine's frame is freed only when no routine of this component is on the call stack.
  if (steppingDepth_ > 0) return;
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                 [](const auto& r) { return r->stopped && !r->running; }),
                  routines_.end());
}

void Component::Invoke(std::string name, double delay, std::function<void()> call) {
  InvokeRepeating(std::move(name), delay, 0, std::move(call));
}

void Component::InvokeRepeating(std::string name, double delay, double rate,
                                std::function<void()> call) {
  if (destroyed_) return;
  invokes_.push_back(std::make_unique<PendingInvoke>(
      PendingInvoke{std::move(name), Time::GameMicros() + Time::ToMicros(delay),
                    Time::ToMicros(rate), Time::FrameCount(), std::move(call)}));
  Reschedule();
}

void Component::CancelInvoke(std::string_view name) {
  for (auto& i : invokes_) {
    if (i->name == name) i->cancelled = true;
  }
  Reschedule();
}

void Component::CancelInvoke() {
  for (auto& i : invokes_) i->cancelled = true;
  Reschedule();
}

bool Component::IsInvoking(std::string_view name) const {
  return std::any_of(invokes_.begin(), invokes_.end(),
                     [&](const auto& i) { return i->name == name && !i->cancelled; });
}

void Component::RunInvokes() {
  if (invokes_.empty()) return;
  const int64_t now = Time::GameMicros();
  const int64_t frame = Time::FrameCount();
  for (size_t i = 0; i < invokes_.size(); ++i) {
    PendingInvoke* inv = invokes_[i].get();
    // A call waits for a later frame than the one it was made in, even with no delay: made in
    // frame 10, it runs in frame 11 at the earliest.
    if (inv->cancelled || frame <= inv->scheduledFrame || now < inv->due) continue;
    if (inv->rate > 0) {
      // The next time counts from the due time, not from now, so late frames do not shift the
      // rhythm: due at 1.0 s with a rate of 0.5 and run at 1.1, it is next due at 1.5.
      inv->due += inv->rate;
    } else {
      // Marked before the call runs, so IsInvoking no longer counts this entry from inside it.
      inv->cancelled = true;
    }
    auto call = inv->call;  // the call may add invokes and reallocate the list
    call();
    if (destroyed_) return;
  }
  invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(),
                                [](const auto& i) { return i->cancelled; }),
                 invokes_.end());
}

}  // namespace engine
