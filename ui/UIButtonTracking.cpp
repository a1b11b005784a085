/*
 * Logs taps only while the component is enabled. The button is fetched once in Awake, and on an
 * object without one nothing is subscribed or logged.
 */
#include "ui/UIButtonTracking.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "server/AnalyticsController.h"

namespace com::ondrel::Velmora::UI {

void UIButtonTracking::Awake() { button = GetComponent<engine::Button>(); }

void UIButtonTracking::OnEnable() {
  if (!button) return;
  tap_ = button->onClick.Subscribe([this] {
    if (auto* analytics = Scripts::AnalyticsController::Instance) {
      analytics->LogEvent(screenName, "ButtonClick", buttonName);
    }
  });
}

void UIButtonTracking::OnDisable() { tap_.Reset(); }

}  // namespace com::ondrel::Velmora::UI
