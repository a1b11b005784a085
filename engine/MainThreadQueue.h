// Hands work that finished on another thread to the main thread. Any thread may Post; the
// frame loop drains the queue once per frame, before components update.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
 public:
  static void Post(std::function<void()> work);
  // Runs everything posted so far on the calling (main) thread; returns how many ran.
  static size_t Drain();
  static void Clear();
};

}  // namespace engine
