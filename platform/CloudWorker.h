// The cloud services' own worker thread: sign-in, reads and transactions run here, one after
// the other, and report from here, as the cloud SDK does from its threads. The game hands every
// result to the main thread itself. Each frame waits for the work posted before it, so a report
// is on the main-thread queue by the frame after next.
#pragma once

#include <functional>

namespace platform {

class CloudWorker {
 public:
  // Queues work for the worker thread (started on first use).
  static void Post(std::function<void()> work);
  // Blocks until everything posted so far, and whatever it posted in turn, has run. Does
  // nothing when called on the worker thread itself.
  static void WaitForIdle();
  static bool IsWorkerThread();
};

}  // namespace platform
