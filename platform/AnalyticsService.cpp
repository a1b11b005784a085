/*
 * Records analytics calls in one process-wide State instead of sending them. Setters and LogEvent
 * write to it and then pass a line to Trace, which prints only while logging is on. The getters
 * read the same State, and a reset replaces it whole.
 */
#include "platform/AnalyticsService.h"

#include "engine/Log.h"
#include "engine/Statics.h"

namespace platform {

namespace {

struct State {
  bool initialized = false;
  bool logging = false;
  std::string apiKey;
  std::vector<AnalyticsService::TrackedEvent> events;
  std::string userId;
  std::map<std::string, std::string> userProperties;
};

// Built on first use, so the reset hook and early callers do not depend on static initialization
// order.
State& S() {
  static State state;
  return state;
}

// The reset also clears the API key and turns logging off again.
const bool registered = engine::Statics::Register([] { S() = State{}; });

void Trace(const std::string& text) {
  if (S().logging) engine::Log::Debug("Analytics | " + text);
}

}  // namespace

void AnalyticsService::Initialize(std::string apiKey) {
  (void)registered;
  S().apiKey = std::move(apiKey);
  S().initialized = true;
  Trace("Initialized");
}

bool AnalyticsService::IsInitialized() {
  return S().initialized;
}
const std::string& AnalyticsService::ApiKey() {
  return S().apiKey;
}
void AnalyticsService::SetLogging(bool enabled) {
  S().logging = enabled;
}

void AnalyticsService::LogEvent(const std::string& eventName) {
  // No properties is stored as nullopt, which stays distinct from an event sent with an empty
  // object.
  S().events.push_back({eventName, std::nullopt});
  Trace("Event " + eventName);
}

void AnalyticsService::LogEvent(const std::string& eventName, const JsonValue& properties) {
  S().events.push_back({eventName, properties});
  Trace("Event " + eventName + " " + Json::Dump(properties));
}

void AnalyticsService::SetUserId(const std::string& userId) {
  S().userId = userId;
  Trace("User id " + userId);
}

void AnalyticsService::SetUserProperty(const std::string& property, const std::string& value) {
  S().userProperties[property] = value;
  Trace("User property " + property + " = " + value);
}

void AnalyticsService::SetOnceUserProperty(const std::string& property, const std::string& value) {
  // Any existing value blocks the write, even an empty one or one from SetUserProperty. Set-once
  // "1", set "2", set-once "3" leaves "2".
  if (S().userProperties.contains(property)) return;
  S().userProperties.emplace(property, value);
  Trace("User property once " + property + " = " + value);
}

const std::vector<AnalyticsService::TrackedEvent>& AnalyticsService::Events() {
  return S().events;
}
const std::string& AnalyticsService::UserId() {
  return S().userId;
}
const std::map<std::string, std::string>& AnalyticsService::UserProperties() {
  return S().userProperties;
}

// Returns a copy, which outlives a later Reset.
std::optional<std::string> AnalyticsService::UserProperty(const std::string& property) {
  auto it = S().userProperties.find(property);
  if (it == S().userProperties.end()) return std::nullopt;
  return it->second;
}

void AnalyticsService::Reset() {
  S() = State{};
}

}  // namespace platform
