// The cloud services' own worker thread: sign-in, reads and transactions run here, one after
// the other, and report from here, as the cloud SDK does from its threads. The game hands every
// result to the main thread itself, which takes it on the first frame after the work is done; a
// frame never waits for the worker. On the engine's test clock each frame first lets the work
// posted before it finish, so there a report is on the main-thread queue by the frame after
// next.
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
