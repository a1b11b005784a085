// The install-attribution service as the app uses it: started once with a configuration (app
// token, environment, log level and an attribution-changed callback), and events tracked by
// their event tokens. This build has no attribution network: it keeps what it is asked, and
// ReportAttribution hands an attribution to the callback as the network would, on the caller's
// thread.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class AttributionService {
 public:
  // What the network says about this install; each text may be empty.
  struct Attribution {
    std::string Network;
    std::string ClickLabel;
    std::string Creative;
  };

  // Called with the attribution, or none when the network could not attribute the install.
  using AttributionChangedCallback = std::function<void(const std::optional<Attribution>&)>;

  struct Config {
    std::string AppToken;
    std::string Environment;  // "production" or "sandbox"
    std::string LogLevel;
    AttributionChangedCallback OnAttributionChanged;
  };

  static void Start(Config config);
  static bool IsStarted();
  static void TrackEvent(const std::string& eventToken);

  // An attribution arrives: it goes to the started configuration's callback; before the start it
  // is kept and handed over when the service starts, as the network answers only then.
  static void ReportAttribution(std::optional<Attribution> attribution);

  // What the app asked, for tests and the debug console.
  static int StartCount();
  static const std::string& AppToken();
  static const std::string& Environment();
  static const std::string& LogLevel();
  static const std::vector<std::string>& TrackedEvents();

  // Forgets everything (also done when the app's static state is reset).
  static void Reset();
};

}  // namespace platform
