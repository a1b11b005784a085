/*
 * Lights the dots one after another from a coroutine while Update lowers the alpha of all of them
 * each frame, which leaves a fading trail. Enabling the component starts the coroutine and
 * disabling it stops it.
 */
#include "ui/UIWaitingSpinnerAnimation.h"

#include <algorithm>

#include "engine/Image.h"
#include "engine/Time.h"

namespace com::ondrel::Velmora::UI {

void UIWaitingSpinnerAnimation::StartAnimation() {
  if (isRunning) return;
  isRunning = true;
  cycle_ = StartCoroutine(DotCycle());
}

void UIWaitingSpinnerAnimation::StopAnimation() {
  if (cycle_) StopCoroutine(cycle_);
  cycle_ = {};
  isRunning = false;
}

void UIWaitingSpinnerAnimation::OnEnable() { StartAnimation(); }

void UIWaitingSpinnerAnimation::OnDisable() { StopAnimation(); }

engine::Routine UIWaitingSpinnerAnimation::DotCycle() {
  const engine::WaitForSeconds step{0.1};
  // With three dots i runs 0, 1, 2, 0; the minimum of 1 avoids a modulo by zero when the list is
  // empty.
  for (size_t i = 0;; i = (i + 1) % std::max<size_t>(1, dots.size())) {
    if (i < dots.size() && dots[i]) {
      engine::Color c = dotColor;
      c.a = 1;
      dots[i]->color = c;
    }
    co_await step;
  }
}

// Every dot fades by the frame's duration, so a lit dot is gone after one second.
void UIWaitingSpinnerAnimation::Update() {
  const float dt = static_cast<float>(engine::Time::DeltaTime());
  for (engine::Image* dot : dots) {
    if (dot) dot->color.a = std::max(0.0f, dot->color.a - dt);
  }
}

}  // namespace com::ondrel::Velmora::UI
