// The app's one gateway to the analytics service. Events and user properties are dropped during
// the first-run tutorial (except tutorial events) and on the configured test devices; every
// tracked event is mirrored to in-app listeners through OnAnalyticsEvent before it is sent.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "platform/Json.h"

namespace com::ondrel::Velmora::Scripts {

class AnalyticsController : public engine::Component {
 public:
  // Property name to value (texts, whole numbers, booleans), as a JSON object.
  using Properties = platform::JsonValue;

  static AnalyticsController* Instance;

  // Device ids whose events are never tracked.
  std::vector<std::string> TestDeviceIds;

  // (event name, properties) for every tracked event.
  static engine::Event<const std::string&, const Properties&> OnAnalyticsEvent;

  void LogEvent(const std::string& eventName, const std::string& eventParameter,
                const std::string& eventValue);
  void LogEvent(const std::string& eventName, const Properties& properties);
  void LogEvent(const std::string& eventName);
  // As the three-text LogEvent without its log line, and tracked during the tutorial too.
  void LogTutorialEvent(const std::string& eventName, const std::string& eventParameter,
                        const std::string& eventValue);
  void SetUserProperty(const std::string& property, const std::string& value);
  // Never dropped; the service keeps the first value it was given.
  void SetOnceUserProperty(const std::string& property, const std::string& value);
  // Never dropped.
  void SetUserID(const std::string& userId);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool CanTrack(bool trackInTutorial) const;
};

}  // namespace com::ondrel::Velmora::Scripts
