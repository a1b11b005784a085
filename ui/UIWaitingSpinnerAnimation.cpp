#include "ui/UIWaitingSpinnerAnimation.h"

namespace com::ondrel::Velmora::UI {

void UIWaitingSpinnerAnimation::StartAnimation() { isRunning = true; }
void UIWaitingSpinnerAnimation::StopAnimation() { isRunning = false; }
void UIWaitingSpinnerAnimation::OnEnable() { StartAnimation(); }
void UIWaitingSpinnerAnimation::OnDisable() { StopAnimation(); }
void UIWaitingSpinnerAnimation::Update() {}
engine::Routine UIWaitingSpinnerAnimation::DotCycle() { co_return; }

}  // namespace com::ondrel::Velmora::UI
