// Typed multicast delegate. Subscribing returns a handle that unsubscribes when it goes, so a
// component that is gone can never be called. Raising is synchronous, in subscription order,
// over a snapshot of the handlers; a handler removed during the raise is not called afterwards.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Move-only handle of one subscription; destroying or resetting it unsubscribes.
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
  Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, nullptr)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      cancel_ = std::exchange(other.cancel_, nullptr);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  void Reset() {
    if (cancel_) std::exchange(cancel_, nullptr)();
  }
  bool Active() const { return static_cast<bool>(cancel_); }

 private:
  std::function<void()> cancel_;
};

// Holds any number of subscriptions; a component keeps one and clears it in OnDisable.
class Subscriptions {
 public:
  void Add(Subscription s) { items_.push_back(std::move(s)); }
  Subscriptions& operator+=(Subscription s) {
    Add(std::move(s));
    return *this;
  }
  void Clear() { items_.clear(); }
  bool Empty() const { return items_.empty(); }

 private:
  std::vector<Subscription> items_;
};

template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() : state_(std::make_shared<State>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  [[nodiscard]] Subscription Subscribe(Handler handler) {
    auto slot = std::make_shared<Slot>(Slot{std::move(handler), true});
    state_->slots.push_back(slot);
    std::weak_ptr<State> weakState = state_;
    std::weak_ptr<Slot> weakSlot = slot;
    return Subscription([weakState, weakSlot] {
      auto s = weakSlot.lock();
      if (!s) return;
      s->alive = false;
      if (auto st = weakState.lock()) {
        auto& v = st->slots;
        for (auto it = v.begin(); it != v.end(); ++it) {
          if (*it == s) {
            v.erase(it);
            break;
          }
        }
      }
    });
  }

  void Raise(Args... args) const {
    if (state_->slots.empty()) return;
    std::vector<std::shared_ptr<Slot>> snapshot = state_->slots;
    for (const auto& slot : snapshot) {
      if (slot->alive) slot->handler(args...);
    }
  }
  void operator()(Args... args) const { Raise(args...); }

  bool HasListeners() const { return !state_->slots.empty(); }
  size_t ListenerCount() const { return state_->slots.size(); }

  // Drops every handler (used when the app's static state is reset).
  void Clear() {
    for (auto& slot : state_->slots) slot->alive = false;
    state_->slots.clear();
  }

 private:
  struct Slot {
    Handler handler;
    bool alive;
  };
  struct State {
    std::vector<std::shared_ptr<Slot>> slots;
  };
  std::shared_ptr<State> state_;
};

}  // namespace engine
