// Resumable routines: C++20 coroutines that a component starts and the frame loop resumes.
// A routine awaits a wait object (game or real seconds, the next frame, the end of the frame,
// one fixed step, a predicate), another routine, or an AsyncOperation such as a web request.
// Wait objects hold no state of their own, so one object can be made once and awaited again.
//
// Rules that keep routines safe: a routine takes its parameters by value and is never a
// capturing lambda, since the caller's frame is gone when it resumes. Build a WaitUntil or
// WaitWhile as a named local and await that: g++ 12 miscompiles a capturing lambda built in the
// same expression as the co_await.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/AsyncOperation.h"

namespace engine {

struct WaitForSeconds {
  double seconds = 0;
};
struct WaitForSecondsRealtime {
  double seconds = 0;
};
struct WaitForEndOfFrame {};
struct NextFrame {};
struct WaitForFixedUpdate {};
struct WaitUntil {
  std::function<bool()> predicate;
};
struct WaitWhile {
  std::function<bool()> predicate;
};

template <typename T>
class RoutineOf;

namespace detail {

// Where in the frame the scheduler is resuming routines.
enum class Phase { None, Fixed, Update, EndOfFrame };

enum class WaitKind { None, NextFrame, GameTime, RealTime, EndOfFrame, Fixed, Until, While, Async, Child };

struct PromiseBase {
  WaitKind wait = WaitKind::None;
  int64_t suspendFrame = 0;
  Phase suspendPhase = Phase::None;
  int64_t until = 0;
  const std::function<bool()>* predicate = nullptr;
  const AsyncOperation* async = nullptr;
  PromiseBase* child = nullptr;
  std::coroutine_handle<> self;
  std::coroutine_handle<> childHandle;
  bool started = false;
  bool done = false;

  void Suspend(WaitKind kind);
  // True once the wait is over in this phase.
  bool Ready(Phase phase) const;

  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept {
    done = true;
    return {};
  }
  void unhandled_exception() noexcept;

  struct SimpleAwaiter {
    PromiseBase* promise;
    WaitKind kind;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept { promise->Suspend(kind); }
    void await_resume() const noexcept {}
  };

  SimpleAwaiter await_transform(NextFrame) { return {this, WaitKind::NextFrame}; }
  SimpleAwaiter await_transform(WaitForEndOfFrame) { return {this, WaitKind::EndOfFrame}; }
  SimpleAwaiter await_transform(WaitForFixedUpdate) { return {this, WaitKind::Fixed}; }
  SimpleAwaiter await_transform(const WaitForSeconds& w);
  SimpleAwaiter await_transform(const WaitForSecondsRealtime& w);
  SimpleAwaiter await_transform(const WaitUntil& w) {
    predicate = &w.predicate;
    return {this, WaitKind::Until};
  }
  SimpleAwaiter await_transform(const WaitWhile& w) {
    predicate = &w.predicate;
    return {this, WaitKind::While};
  }

  // Any operation that finishes over frames; the pointer is kept alive by the awaiter.
  template <typename Op>
    requires std::is_base_of_v<AsyncOperation, Op>
  auto await_transform(const std::shared_ptr<Op>& op) {
    struct Awaiter {
      PromiseBase* promise;
      std::shared_ptr<Op> op;
      bool await_ready() const noexcept { return op == nullptr; }
      void await_suspend(std::coroutine_handle<>) noexcept {
        promise->async = op.get();
        promise->Suspend(WaitKind::Async);
      }
      void await_resume() const noexcept {}
    };
    return Awaiter{this, op};
  }

  // Awaiting another routine starts it at once; the parent resumes when it has finished.
  template <typename T>
  auto await_transform(RoutineOf<T>&& routine);
  template <typename T>
  auto await_transform(RoutineOf<T>& routine);
};

// Resumes the routine (and any routine it waits for) if its wait is over. Returns true when
// the routine has finished.
bool Step(PromiseBase& promise, Phase phase);
// Runs a routine that has not started yet up to its first wait.
void Begin(PromiseBase& promise);
Phase CurrentPhase();
void SetCurrentPhase(Phase phase);

template <typename T>
struct Promise : PromiseBase {
  std::optional<T> value;
  RoutineOf<T> get_return_object();
  template <typename U>
  void return_value(U&& v) {
    value.emplace(std::forward<U>(v));
  }
};

template <>
struct Promise<void> : PromiseBase {
  RoutineOf<void> get_return_object();
  void return_void() {}
};

}  // namespace detail

// Move-only owner of one coroutine frame. `RoutineOf<T>` hands back a T to a routine that
// awaits it; `Routine` hands back nothing.
template <typename T>
class [[nodiscard]] RoutineOf {
 public:
  using promise_type = detail::Promise<T>;
  using Handle = std::coroutine_handle<promise_type>;

  RoutineOf() = default;
  explicit RoutineOf(Handle h) : handle_(h) {}
  RoutineOf(RoutineOf&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  RoutineOf& operator=(RoutineOf&& other) noexcept {
    if (this != &other) {
      Destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  RoutineOf(const RoutineOf&) = delete;
  RoutineOf& operator=(const RoutineOf&) = delete;
  ~RoutineOf() { Destroy(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  bool Done() const { return !handle_ || handle_.promise().done; }
  detail::PromiseBase& Promise() { return handle_.promise(); }
  // The value handed back by a finished routine.
  template <typename U = T>
    requires(!std::is_void_v<U>)
  const U& Value() const {
    return *handle_.promise().value;
  }

 private:
  void Destroy() {
    if (handle_) std::exchange(handle_, {}).destroy();
  }
  Handle handle_;
};

using Routine = RoutineOf<void>;

namespace detail {

template <typename T>
RoutineOf<T> Promise<T>::get_return_object() {
  auto h = std::coroutine_handle<Promise<T>>::from_promise(*this);
  self = h;
  return RoutineOf<T>(h);
}

inline RoutineOf<void> Promise<void>::get_return_object() {
  auto h = std::coroutine_handle<Promise<void>>::from_promise(*this);
  self = h;
  return RoutineOf<void>(h);
}

template <typename T>
auto PromiseBase::await_transform(RoutineOf<T>& routine) {
  struct Awaiter {
    PromiseBase* parent;
    RoutineOf<T>* child;
    bool await_ready() {
      if (!child->Valid()) return true;
      Begin(child->Promise());
      return child->Done();
    }
    void await_suspend(std::coroutine_handle<>) noexcept {
      parent->child = &child->Promise();
      parent->Suspend(WaitKind::Child);
    }
    auto await_resume() {
      parent->child = nullptr;
      if constexpr (!std::is_void_v<T>) return child->Value();
    }
  };
  return Awaiter{this, &routine};
}

template <typename T>
auto PromiseBase::await_transform(RoutineOf<T>&& routine) {
  // The awaiter owns the child; it lives in the parent's frame until the child is done.
  struct Awaiter {
    PromiseBase* parent;
    RoutineOf<T> child;
    bool await_ready() {
      if (!child.Valid()) return true;
      Begin(child.Promise());
      return child.Done();
    }
    void await_suspend(std::coroutine_handle<>) noexcept {
      parent->child = &child.Promise();
      parent->Suspend(WaitKind::Child);
    }
    auto await_resume() {
      parent->child = nullptr;
      if constexpr (!std::is_void_v<T>) return child.Value();
    }
  };
  return Awaiter{this, std::move(routine)};
}

}  // namespace detail

// Identifies a routine started on a component, for stopping it later.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
