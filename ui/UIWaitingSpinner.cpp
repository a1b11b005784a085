/*
 * Switches a background object on and off for callers that reach it through the static Instance
 * set in Awake; with no background the call does nothing.
 */
#include "ui/UIWaitingSpinner.h"

#include "engine/GameObject.h"
#include "engine/Statics.h"

namespace com::ondrel::Velmora::UI {

UIWaitingSpinner* UIWaitingSpinner::Instance = nullptr;

namespace {
const bool registered = engine::Statics::Register([] { UIWaitingSpinner::Instance = nullptr; });
}

void UIWaitingSpinner::SetActive(bool isActive) {
  if (background) background->SetActive(isActive);
}

void UIWaitingSpinner::Awake() {
  (void)registered;
  Instance = this;
}

void UIWaitingSpinner::OnDestroy() {
  // A newer spinner that has already taken over Instance keeps it.
  if (Instance == this) Instance = nullptr;
}

}  // namespace com::ondrel::Velmora::UI
