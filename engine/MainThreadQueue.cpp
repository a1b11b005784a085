/*
 * Collects callables under a mutex and runs them in posting order on the draining thread.
 */
#include "engine/MainThreadQueue.h"

namespace engine {
namespace {
struct Queue {
  std::mutex mutex;
  std::vector<std::function<void()>> items;
};
Queue& TheQueue() {
  static Queue q;
  return q;
}
}  // namespace

void MainThreadQueue::Post(std::function<void()> work) {
  std::lock_guard lock(TheQueue().mutex);
  TheQueue().items.push_back(std::move(work));
}

size_t MainThreadQueue::Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(TheQueue().mutex);
    // The swap lets work run unlocked, so it may Post; what it posts waits for the next Drain.
    batch.swap(TheQueue().items);
  }
  for (auto& work : batch) work();
  return batch.size();
}

void MainThreadQueue::Clear() {
  std::lock_guard lock(TheQueue().mutex);
  TheQueue().items.clear();
}

}  // namespace engine
