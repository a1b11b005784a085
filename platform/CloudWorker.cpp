#include "platform/CloudWorker.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/Engine.h"

namespace platform {
namespace {

class Worker {
 public:
  ~Worker() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  void Post(std::function<void()> work) {
    {
      std::lock_guard lock(mutex_);
      if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
      queue_.push_back(std::move(work));
    }
    wake_.notify_all();
  }

  void WaitForIdle() {
    if (IsWorkerThread()) return;
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
  }

  bool IsWorkerThread() const { return std::this_thread::get_id() == threadId_.load(); }

 private:
  void Run() {
    threadId_.store(std::this_thread::get_id());
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopping with nothing left
      std::function<void()> work = std::move(queue_.front());
      queue_.pop_front();
      busy_ = true;
      lock.unlock();
      work();
      lock.lock();
      busy_ = false;
      if (queue_.empty()) idle_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> queue_;
  bool busy_ = false;
  bool stopping_ = false;
  std::atomic<std::thread::id> threadId_{};
  std::thread thread_;
};

Worker& TheWorker() {
  static Worker worker;
  return worker;
}

// A frame never waits for the worker, on any clock: a report lands on the main-thread queue when
// its work is done and is taken by the next frame. On the test clock no time passes of its own,
// so a test stepping frames waits before each one for the work posted before it: its reports are
// taken by the next frame, as if the work were instant, and every test sees them at a fixed frame.
const bool hooked = [] {
  engine::Engine::AddStepHook("CloudWorker", [] { TheWorker().WaitForIdle(); });
  return true;
}();

}  // namespace

void CloudWorker::Post(std::function<void()> work) {
  TheWorker().Post(std::move(work));
}
void CloudWorker::WaitForIdle() {
  TheWorker().WaitForIdle();
}
bool CloudWorker::IsWorkerThread() {
  return TheWorker().IsWorkerThread();
}

}  // namespace platform
