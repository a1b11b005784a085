/*
 * Keeps the attribution configuration, the tracked events and at most one early attribution in a
 * mutex-guarded State. ReportAttribution either calls the configured callback or, before Start,
 * parks the attribution for Start to deliver. Both copy the callback under the lock and call it
 * after release, so a callback can call back into the service.
 */
#include "platform/AttributionService.h"

#include <mutex>

#include "engine/Log.h"
#include "engine/Statics.h"

namespace platform {

namespace {

struct State {
  int startCount = 0;
  std::string appToken;
  std::string environment;
  std::string logLevel;
  AttributionService::AttributionChangedCallback callback;
  // Separate from `pending` because none is itself an answer: ReportAttribution(nullopt) before
  // Start sets this to true, and Start still delivers the none.
  bool hasPending = false;
  std::optional<AttributionService::Attribution> pending;
  std::vector<std::string> events;
};

// The network may answer on its own thread, so the state is guarded.
std::mutex& M() {
  static std::mutex m;
  return m;
}

State& S() {
  static State state;
  return state;
}

const bool registered = engine::Statics::Register([] { AttributionService::Reset(); });

}  // namespace

void AttributionService::Start(Config config) {
  (void)registered;
  AttributionChangedCallback callback;
  std::optional<Attribution> pending;
  bool deliver = false;
  {
    std::lock_guard lock(M());
    // Each Start counts and replaces the whole configuration, including the callback.
    ++S().startCount;
    S().appToken = std::move(config.AppToken);
    S().environment = std::move(config.Environment);
    S().logLevel = std::move(config.LogLevel);
    S().callback = std::move(config.OnAttributionChanged);
    if (S().hasPending) {
      deliver = true;
      // Moving from an optional leaves it engaged, hence the explicit reset below.
      pending = std::move(S().pending);
      S().hasPending = false;
      S().pending.reset();
    }
    callback = S().callback;
  }
  engine::Log::Debug("Attribution | started (" + Environment() + ")");
  // Runs unlocked because std::mutex is not recursive: a callback that calls TrackEvent would
  // otherwise deadlock. With an empty callback the parked attribution is dropped.
  if (deliver && callback) callback(pending);
}

bool AttributionService::IsStarted() {
  std::lock_guard lock(M());
  return S().startCount > 0;
}

void AttributionService::TrackEvent(const std::string& eventToken) {
  {
    std::lock_guard lock(M());
    S().events.push_back(eventToken);
  }
  engine::Log::Debug("Attribution | event " + eventToken);
}

void AttributionService::ReportAttribution(std::optional<Attribution> attribution) {
  AttributionChangedCallback callback;
  {
    std::lock_guard lock(M());
    if (S().startCount == 0) {
      S().hasPending = true;
      // Only one attribution is parked, so a later report before Start overwrites an earlier one.
      S().pending = std::move(attribution);
      return;
    }
    callback = S().callback;
  }
  if (callback) callback(attribution);
}

int AttributionService::StartCount() {
  std::lock_guard lock(M());
  return S().startCount;
}
const std::string& AttributionService::AppToken() {
  return S().appToken;
}
const std::string& AttributionService::Environment() {
  return S().environment;
}
const std::string& AttributionService::LogLevel() {
  return S().logLevel;
}
const std::vector<std::string>& AttributionService::TrackedEvents() {
  return S().events;
}

void AttributionService::Reset() {
  std::lock_guard lock(M());
  S() = State{};
}

}  // namespace platform
