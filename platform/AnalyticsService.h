// The analytics service as the app uses it: started with an API key, it takes events with or
// without properties, the user id and user properties (set-once ones keep their first value).
// This build keeps what it was sent on the device, where tests and the debug console read it.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Json.h"

namespace platform {

class AnalyticsService {
 public:
  struct TrackedEvent {
    std::string Name;
    // None for an event sent without properties.
    std::optional<JsonValue> Properties;
  };

  static void Initialize(std::string apiKey);
  static bool IsInitialized();
  static const std::string& ApiKey();
  // The service's own log lines ("Analytics | ...") on or off.
  static void SetLogging(bool enabled);

  static void LogEvent(const std::string& eventName);
  static void LogEvent(const std::string& eventName, const JsonValue& properties);
  static void SetUserId(const std::string& userId);
  static void SetUserProperty(const std::string& property, const std::string& value);
  // Ignored when the property already has a value.
  static void SetOnceUserProperty(const std::string& property, const std::string& value);

  static const std::vector<TrackedEvent>& Events();
  static const std::string& UserId();
  static const std::map<std::string, std::string>& UserProperties();
  // The property's value, none when it was never set.
  static std::optional<std::string> UserProperty(const std::string& property);

  // Forgets everything (also done when the app's static state is reset).
  static void Reset();
};

}  // namespace platform
