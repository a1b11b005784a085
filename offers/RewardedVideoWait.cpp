/*
 * Polls for the end of a video request behind a spinner, then shows the video or reports that none
 * came. The waiting_ flag is the shared state: the coroutine, the not-available event and Stop all
 * clear it, and the latter two do nothing once it is false.
 */
#include "offers/RewardedVideoWait.h"

#include "engine/Time.h"
#include "offers/FyberController.h"
#include "ui/UIWaitingSpinner.h"

namespace com::ondrel::Velmora::Offerwall {

namespace {
void Spinner(bool on) {
  if (UI::UIWaitingSpinner::Instance) UI::UIWaitingSpinner::Instance->SetActive(on);
}
}  // namespace

void RewardedVideoWait::Start(engine::Component& owner, VideoAdSource source) {
  Stop();
  owner_ = &owner;
  waiting_ = true;
  Spinner(true);
  const engine::RoutineHandle handle = owner.StartCoroutine(Run(source));
  // A request answered already ends the wait inside StartCoroutine.
  if (waiting_) handle_ = handle;
}

engine::Routine RewardedVideoWait::Run(VideoAdSource source) {
  const double deadline = engine::Time::GameTime() + TimeLimitSeconds;
  while (true) {
    auto* fyber = Quiz::FyberController::Instance;
    // Tested before the deadline, so a request found finished on the last poll still counts. A
    // missing wrapper keeps the wait going until the time limit.
    if (fyber && fyber->IsFyberVideoRequestFinished()) break;
    if (engine::Time::GameTime() >= deadline) {
      End(true);
      co_return;
    }
    co_await engine::WaitForSeconds{PollSeconds};
  }
  // Ends the wait first, so the spinner is off before the video starts.
  End(false);
  auto* fyber = Quiz::FyberController::Instance;
  if (fyber && fyber->IsVideoReady()) fyber->ShowVideo(source);
}

void RewardedVideoWait::End(bool noVideo) {
  waiting_ = false;
  handle_ = {};
  Spinner(false);
  // Called last, so the callback already finds the wait over.
  if (noVideo && onNoVideo) onNoVideo();
}

bool RewardedVideoWait::HandleOnVideoAdNotAvailable() {
  if (!waiting_) return false;
  if (owner_ && handle_) owner_->StopCoroutine(handle_);
  End(true);
  return true;
}

// Unlike End, this never calls onNoVideo; a wait replaced by Start ends silently.
void RewardedVideoWait::Stop() {
  if (!waiting_) return;
  if (owner_ && handle_) owner_->StopCoroutine(handle_);
  waiting_ = false;
  handle_ = {};
  Spinner(false);
}

}  // namespace com::ondrel::Velmora::Offerwall
