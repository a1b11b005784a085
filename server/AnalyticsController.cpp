/*
 * Puts each event or ordinary user property through one check, CanTrack, before it leaves the app.
 * A tracked event is packed into a JSON object, raised on OnAnalyticsEvent and then passed to the
 * analytics service, so listeners run before the service gets it. Awake has to run first, since it
 * starts the service and fills the test device list that CanTrack searches.
 */
#include "server/AnalyticsController.h"

#include <algorithm>

#include "core/GameState.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "platform/AnalyticsService.h"
#include "platform/AppSettings.h"
#include "quiz/TutorialController.h"

namespace com::ondrel::Velmora::Scripts {

namespace {
// Hands engine::Statics a function that puts the static members back to their starting state: no
// instance and no listeners.
const bool registered = engine::Statics::Register([] {
  AnalyticsController::Instance = nullptr;
  AnalyticsController::OnAnalyticsEvent.Clear();
});
}  // namespace

AnalyticsController* AnalyticsController::Instance = nullptr;
engine::Event<const std::string&, const AnalyticsController::Properties&>
    AnalyticsController::OnAnalyticsEvent;

void AnalyticsController::Awake() {
  (void)registered;
  Instance = this;
  platform::AnalyticsService::SetLogging(true);
  platform::AnalyticsService::Initialize(platform::AppSettings::GetString("analyticsApiKey"));
  // The test devices are configuration: the "analyticsTestDeviceIds" setting, a list of ids.
  TestDeviceIds.clear();
  // The list was emptied above, so a repeated Awake does not add ids twice. A setting that is
  // missing or is not an array leaves it empty, and entries that are not texts are skipped.
  const auto& all = platform::AppSettings::All();
  if (auto it = all.find("analyticsTestDeviceIds"); it != all.end() && it->is_array()) {
    for (const auto& id : *it)
      if (id.is_string()) TestDeviceIds.push_back(id.get<std::string>());
  }
}

void AnalyticsController::OnDestroy() {
  // Only the current instance clears the pointer; if another one has taken over in its own Awake,
  // it stays registered.
  if (Instance == this) Instance = nullptr;
}

// The flag lifts the tutorial check alone, so a test device is refused either way. Each check
// needs its singleton: without a TutorialController or a GameState that check is passed over and
// does not block the event.
bool AnalyticsController::CanTrack(bool trackInTutorial) const {
  if (!trackInTutorial && Tutorial::TutorialController::Instance &&
      Tutorial::TutorialController::IsInTutorial())
    return false;
  if (GameState::Instance && std::find(TestDeviceIds.begin(), TestDeviceIds.end(),
                                       GameState::Instance->DeviceId) != TestDeviceIds.end())
    return false;
  return true;
}

void AnalyticsController::LogEvent(const std::string& eventName, const std::string& eventParameter,
                                   const std::string& eventValue) {
  // Written before the check, so the log also shows events that are then dropped.
  engine::Log::Debug("EventName: " + eventName + " eventParameter: " + eventParameter +
                     " eventValue: " + eventValue);
  if (!CanTrack(false)) return;
  Properties properties = Properties::object();
  // The value stays a text: parameter "level" with value "3" gives {"level": "3"}, not the number
  // 3.
  properties[eventParameter] = eventValue;
  OnAnalyticsEvent.Raise(eventName, properties);
  platform::AnalyticsService::LogEvent(eventName, properties);
}

void AnalyticsController::LogEvent(const std::string& eventName, const Properties& properties) {
  if (!CanTrack(false)) return;
  OnAnalyticsEvent.Raise(eventName, properties);
  platform::AnalyticsService::LogEvent(eventName, properties);
}

void AnalyticsController::LogEvent(const std::string& eventName) {
  if (!CanTrack(false)) return;
  // The empty map is only built for listeners; the service gets the event without properties.
  if (OnAnalyticsEvent.HasListeners()) OnAnalyticsEvent.Raise(eventName, Properties::object());
  platform::AnalyticsService::LogEvent(eventName);
}

void AnalyticsController::LogTutorialEvent(const std::string& eventName,
                                           const std::string& eventParameter,
                                           const std::string& eventValue) {
  // Passing true skips the tutorial check only; on a test device the event is still dropped.
  if (!CanTrack(true)) return;
  Properties properties = Properties::object();
  properties[eventParameter] = eventValue;
  OnAnalyticsEvent.Raise(eventName, properties);
  platform::AnalyticsService::LogEvent(eventName, properties);
}

void AnalyticsController::SetUserProperty(const std::string& property, const std::string& value) {
  // A property that passes goes straight to the service; OnAnalyticsEvent is raised for events
  // only.
  if (!CanTrack(false)) return;
  platform::AnalyticsService::SetUserProperty(property, value);
}

// User ids and set-once properties reach the service also during the tutorial and on test devices.
void AnalyticsController::SetOnceUserProperty(const std::string& property,
                                              const std::string& value) {
  platform::AnalyticsService::SetOnceUserProperty(property, value);
}

void AnalyticsController::SetUserID(const std::string& userId) {
  platform::AnalyticsService::SetUserId(userId);
}

}  // namespace com::ondrel::Velmora::Scripts
