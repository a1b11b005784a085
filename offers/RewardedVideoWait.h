// The wait for the main partner's rewarded video that a caller runs behind the busy spinner:
// it polls every 0.1 s until the video request is answered, then plays the video for its
// purpose when one is loaded. Only a running wait reacts to "no video", and a wait gives up
// after a time limit with the no-video dialog, so the spinner never hangs.
#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "offers/VideoAdSource.h"

namespace com::ondrel::Velmora::Offerwall {

class RewardedVideoWait {
 public:
  static constexpr double TimeLimitSeconds = 10.0;
  static constexpr double PollSeconds = 0.1;

  // Called when the wait ends without a video because the partner had none or the time ran
  // out (not when the request was answered without a video).
  std::function<void()> onNoVideo;

  // Starts a wait on the owner's routines for that purpose; a running wait is replaced.
  void Start(engine::Component& owner, VideoAdSource source);
  bool IsWaiting() const { return waiting_; }
  // The partner reported no video: a running wait stops, the spinner goes off and onNoVideo
  // runs. A wait that already ended ignores it. True when a wait was stopped.
  bool HandleOnVideoAdNotAvailable();
  // Stops a running wait without a word (owner disabled).
  void Stop();

 private:
  engine::Routine Run(VideoAdSource source);
  void End(bool noVideo);

  engine::Component* owner_ = nullptr;
  engine::RoutineHandle handle_;
  bool waiting_ = false;
};

}  // namespace com::ondrel::Velmora::Offerwall
